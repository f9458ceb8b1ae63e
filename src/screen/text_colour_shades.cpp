// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/text_colour_shades.h"

namespace {
// Looks up a text colour in a table that starts at colour 1, so colour 6 is entry 5: register 0x14
// with the shade 42, 21, 0.
constexpr TextColourShade kShades[15] = {
    {0x01, 0, 0, 42},   {0x02, 0, 42, 0},   {0x03, 0, 42, 42},  {0x04, 42, 0, 0},
    {0x05, 42, 0, 42},  {0x14, 42, 21, 0},  {0x07, 42, 42, 42}, {0x38, 21, 21, 21},
    {0x39, 21, 21, 63}, {0x3A, 21, 63, 21}, {0x3B, 21, 63, 63}, {0x3C, 63, 21, 21},
    {0x3D, 63, 21, 63}, {0x3E, 63, 63, 21}, {0x3F, 63, 63, 63},
};
}  // namespace

const TextColourShade* textColourShade(int colour) {
    if (colour < 1 || colour > 15) return nullptr;
    return &kShades[colour - 1];
}
