// SPDX-License-Identifier: GPL-2.0-or-later
// The colours a mode set loads: the EGA-compatible palette registers and the 64-colour table.

#include "pc/vga.h"
#include "pc/video_bios_blocks.h"

namespace pc {

const uint8_t kDefaultPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

namespace {

// The EGA colour number rgbRGB: the low three bits at two thirds, the high three at one third.
Rgb6 egaColour(int n) {
    auto component = [n](int twoThirdsBit, int oneThirdBit) {
        return static_cast<uint8_t>(((n >> twoThirdsBit) & 1) * 42 + ((n >> oneThirdBit) & 1) * 21);
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

}  // namespace

void loadDefaultColours(Vga& vga) {
    for (int i = 0; i < 16; ++i) vga.palette[i] = kDefaultPalette[i];
    vga.overscan = 0;
    for (int i = 0; i < 256; ++i) vga.dac[i] = egaColour(i & 0x3F);
    vga.dacMask = 0xFF;
}

}  // namespace pc
