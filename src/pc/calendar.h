// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Day numbers for the machine's calendar: days since 1980-01-01, the start of the DOS calendar.

#include <cstdint>

#include "pc/machine_inside.h"

namespace pc {

struct CivilDate {
    int year, month, day;
};

int64_t dayNumber(int year, int month, int day);
CivilDate civilDate(int64_t dayNumber);
int dayOfWeek(int64_t dayNumber);  // 0 = Sunday
bool isValidDate(int year, int month, int day);

}  // namespace pc
