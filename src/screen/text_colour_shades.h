// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DAC register behind each text colour in the adapter's default attribute palette, and the
// shade it shows by default.

#include <cstdint>

struct TextColourShade {
    uint8_t dacRegister;
    uint8_t red, green, blue;  // 0-63
};

// For colours 1-15; nullptr for any other colour number (colour 0 has no standard shade here).
const TextColourShade* textColourShade(int colour);
