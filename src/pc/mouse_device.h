// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The mouse driver's state behind int 0x33. No pointing device moves it in a run; tests set
// the position and buttons to stand in for one.

#include <cstdint>

#include "pc/api/far_address.h"
#include "pc/machine_inside.h"

namespace pc {

struct MouseDevice {
    bool installed = true;  // false: int 0x33 is not answered (reset reports AX = 0)
    uint16_t x = 0, y = 0;  // driver pixels (a text cell is 8 x 8)
    uint16_t buttons = 0;   // bit 0 left, bit 1 right, bit 2 middle
    int pointerLevel = -1;  // the driver's show counter: shown while 0
    uint16_t handlerMask = 0;
    FarAddress handler{};
    // Ranges the pointer is kept in (functions 7 and 8), and the exclusion area (function 0x10;
    // cleared by the next show).
    uint16_t xMin = 0, xMax = 639, yMin = 0, yMax = 199;
    bool exclusionActive = false;
    uint16_t exclusionLeft = 0, exclusionTop = 0, exclusionRight = 0, exclusionBottom = 0;
};

}  // namespace pc
