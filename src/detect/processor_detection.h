// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which generation of x86 the program runs on, told by what it lets software change in its
// flags register.

#include <cstdint>

// 86, 286, 386 or 486. Leaves the flags register (16 and 32 bits) as it found it.
int16_t detectProcessor();
