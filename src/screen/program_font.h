// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's own 8x16 screen font: 256 glyphs of 16 bytes, glyph k at byte 16 * k, bit 7 the
// leftmost dot. Codes 0, 32 and 255 are blank.

#include <cstdint>

extern const uint8_t programFont[4096];
