// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The "  Apply as a  " menu: which role the application is for.

#include <cstdint>

// Role numbers: 0 Esc, 1 Coder, 2 Courier, 3 Crackist, 4 ANSI Artist, 5 VGA Artist,
// 6 Distro Site, 7 Supplier, 8 Other, 9 "-QUIT-".
constexpr int16_t roleEsc = 0;
constexpr int16_t roleQuit = 9;

int16_t chooseRole();
