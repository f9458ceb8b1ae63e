// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/calendar.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversions between civil dates, day numbers and weekdays, then the validity rule for
// dates. Day 0 is 1 January 1980, and each row is converted forward and back, so the two
// directions must agree.
TEST(Calendar, DayNumbersCountFromTheFirstOfJanuary1980) {
    const struct {
        int year, month, day;
        int64_t number;
        int weekday;  // 0 = Sunday
    } cases[] = {
        {1980, 1, 1, 0, 2},        // a Tuesday
        {1980, 3, 1, 60, 6},       // 1980 had a 29 February
        {1991, 5, 21, 4158, 2},    // a Tuesday again
        {2000, 3, 1, 7365, 3},     // 2000, a century, was a leap year
        {2099, 12, 31, 43829, 4},  // the last day DOS keeps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year * 10000 + c.month * 100 + c.day);
        EXPECT_EQ(pc::dayNumber(c.year, c.month, c.day), c.number);
        // Day 0 is a Tuesday, so the weekday is (number + 2) modulo 7: day 60 gives 62 modulo 7 =
        // 6, a Saturday.
        EXPECT_EQ(pc::dayOfWeek(c.number), c.weekday);
        const pc::CivilDate back = pc::civilDate(c.number);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
    }
}

// 1900 and 2100 divide by 100 but not by 400, so they have no 29 February. Month 257 would pass as
// 1 if it were cut to a byte.
TEST(Calendar, ValidDatesFollowTheGregorianLeapYears) {
    const struct {
        int year, month, day;
        bool valid;
    } cases[] = {
        {1992, 2, 29, true},  {1991, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {2100, 2, 29, false}, {1991, 4, 31, false}, {1991, 12, 31, true}, {1991, 0, 1, false},
        {1991, 13, 1, false}, {1991, 1, 0, false},  {1991, 1, 32, false}, {1991, 257, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pc::isValidDate(c.year, c.month, c.day), c.valid)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

}  // namespace
