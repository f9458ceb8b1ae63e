// SPDX-License-Identifier: GPL-2.0-or-later
// The date field's calendar check and its value as a number.

#include <cstdlib>

#include "fields/date_field.h"
#include "ui/primitives.h"

namespace {
// Where the pairs lie in the mask "MM/DD/YY".
constexpr int kMonthIndex = 0;
constexpr int kDayIndex = 3;
constexpr int kYearIndex = 6;
}  // namespace

long DateFieldClass::pairAt(int index) const {
    char pair[3] = {};
    for (int i = 0; i < 2 && index + i < length(); ++i) pair[i] = textBuffer[index + i];
    return std::atol(pair);
}

void DateFieldClass::validate() {
    valid = 1;
    const long year = pairAt(kYearIndex);
    const long month = pairAt(kMonthIndex);
    const long day = pairAt(kDayIndex);
    if (year < 0 || year > 99) valid = 0;
    if (month < 1 || month > 12) valid = 0;
    if (day < 1 || day > 31) valid = 0;
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) valid = 0;
    // Every year divisible by four is a leap year here, 00 among them.
    if (month == 2 && day > (year % 4 == 0 ? 29 : 28)) valid = 0;
}

int DateFieldClass::isValid() {
    if (valid == 0) beep();
    return valid;
}

int32_t DateFieldClass::dateNumber() const {
    char digits[7] = {};
    int n = 0;
    constexpr int kOrder[] = {kYearIndex,      kYearIndex + 1, kMonthIndex,
                              kMonthIndex + 1, kDayIndex,      kDayIndex + 1};
    for (int index : kOrder) {
        if (index >= length()) break;  // a text cut short ends the number there
        digits[n++] = textBuffer[index];
    }
    return static_cast<int32_t>(std::atol(digits));
}
