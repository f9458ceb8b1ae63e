// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Under which operating environment the program runs, found by installation checks through
// DOS (int 0x21) and the multiplex interrupt (int 0x2F).

#include <cstdint>

#include "detect/detection_state.h"  // environmentVersions, environmentFlags, environmentResult

enum EnvironmentCode : int16_t {
    environmentDos = 0,
    environmentOs2Dos = 1,
    environmentDesqview = 2,
    environmentWindowsStandard = 3,
    environmentWindowsEnhanced = 4,
};

extern const char* const environmentNames[5];

// Returns the code 0-4 and fills that row of environmentVersions.
int16_t detectEnvironment();
