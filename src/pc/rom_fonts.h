// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The adapter's built-in character sets, 256 glyphs each, one byte a line, bit 7 the leftmost
// dot: the PC's VGA shapes, converted at build time from Debian's console fonts
// (tools/make_rom_fonts.py).

#include <cstdint>

#include "pc/machine_inside.h"

namespace pc {

extern const uint8_t romFont8x16[256 * 16];
extern const uint8_t romFont8x8[256 * 8];

}  // namespace pc
