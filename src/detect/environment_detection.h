// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Under which operating environment the program runs, found by installation checks through
// DOS (int 0x21) and the multiplex interrupt (int 0x2F).

#include <cstdint>

enum EnvironmentCode : int16_t {
    environmentDos = 0,
    environmentOs2Dos = 1,
    environmentDesqview = 2,
    environmentWindowsStandard = 3,
    environmentWindowsEnhanced = 4,
};

struct EnvironmentVersion {
    int16_t major;
    int16_t minor;
};

extern const char* const environmentNames[5];
// One (major, minor) pair per code, written only for the environments found.
extern EnvironmentVersion environmentVersions[5];
// Bit set of the environments found: 0x01 DOS, 0x02 OS/2, 0x04 DESQview, 0x08 Windows standard,
// 0x10 Windows enhanced.
extern uint16_t environmentFlags;
extern int16_t environmentResult;

// Returns the code 0-4 and fills that row of environmentVersions.
int16_t detectEnvironment();
