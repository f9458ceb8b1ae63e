// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/calendar.h"

#include <chrono>

namespace pc {
namespace {

namespace chrono = std::chrono;

// The standard library's proleptic Gregorian calendar keeps the leap-year rule.
const chrono::sys_days kEpoch = chrono::year{1980} / chrono::January / 1;

chrono::year_month_day dateOf(int year, int month, int day) {
    return chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
           chrono::day{static_cast<unsigned>(day)};
}

}  // namespace

int64_t dayNumber(int year, int month, int day) {
    return (chrono::sys_days{dateOf(year, month, day)} - kEpoch).count();
}

CivilDate civilDate(int64_t number) {
    const chrono::year_month_day date{kEpoch + chrono::days{number}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

int dayOfWeek(int64_t number) {
    return static_cast<int>(chrono::weekday{kEpoch + chrono::days{number}}.c_encoding());
}

bool isValidDate(int year, int month, int day) {
    // Out of these ranges the calendar types would wrap the numbers, not refuse them.
    if (year < -32767 || year > 32767 || month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    return dateOf(year, month, day).ok();
}

}  // namespace pc
