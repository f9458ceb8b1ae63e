// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The name a file takes in a spool that many runs write into at once, on one host or several
// sharing it: a stamp before the program's own name that no other run takes,
// "20270102T001512Z-door1-4711-1-BL-KVX.APP": the UTC time of writing, the host, the process
// and an attempt number that goes up while a name is taken. Names sort by their time.

#include <ctime>
#include <string>
#include <string_view>

#include "pc/machine_inside.h"

namespace pc {

std::string spoolName(std::string_view name, int attempt);
// The same from given parts, for tests. Characters of `host` a file name should not hold
// become '_'; it is cut to 64.
std::string spoolName(std::string_view name, int attempt, std::time_t utc, std::string_view host,
                      long pid);

}  // namespace pc
