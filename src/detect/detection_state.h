// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the detections found, all of it in one value: the state at program start is the
// value-initialised DetectionState, so that a reset is one assignment and a field added here
// cannot be left out of it. The program's code uses the layer's own names, bound here.

#include <cstdint>

struct EnvironmentVersion {
    int16_t major;
    int16_t minor;
};

struct DetectionState {
    // One (major, minor) pair per environment code, written only for the environments found.
    EnvironmentVersion environmentVersions[5] = {};
    // Bit set of the environments found: 0x01 DOS, 0x02 OS/2, 0x04 DESQview, 0x08 Windows
    // standard, 0x10 Windows enhanced.
    uint16_t environmentFlags = 0;
    int16_t environmentResult = 0;
};

extern DetectionState detectionState;

inline EnvironmentVersion (&environmentVersions)[5] = detectionState.environmentVersions;
inline uint16_t& environmentFlags = detectionState.environmentFlags;
inline int16_t& environmentResult = detectionState.environmentResult;

// Back to the state at program start.
void resetDetectionState();
