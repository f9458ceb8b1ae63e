// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The display adapter's state: DAC table, attribute palette, character generator, text
// geometry, cursor. The video BIOS (int 0x10), the DAC ports (vga_dac_ports.h) and the hosts
// work on it.

#include <array>
#include <cstdint>

#include "pc/machine_inside.h"

namespace pc {

struct Rgb6 {  // a DAC entry, 6 bits a component
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(Rgb6, Rgb6) = default;
};

class Vga {
  public:
    static constexpr int kFontBlocks = 8;
    static constexpr int kGlyphBytes = 32;  // the character generator holds 32 lines a glyph

    // ---- DAC --------------------------------------------------------------------------------
    std::array<Rgb6, 256> dac{};
    uint8_t dacMask = 0xFF;  // port 0x3C6: the bits of a colour number that the DAC looks at

    // ---- Attribute controller ----------------------------------------------------------------
    // Palette registers 0-15 (which DAC entry each text colour shows) and the overscan (border).
    std::array<uint8_t, 16> palette{};
    uint8_t overscan = 0;
    bool blinkEnabled = true;  // attribute bit 7: blink (true) or bright background (false)
    bool screenOn = true;      // int 0x10 AH = 0x12, BL = 0x36

    // ---- Character generator and text geometry ----------------------------------------------
    std::array<std::array<uint8_t, 256 * kGlyphBytes>, kFontBlocks> fontBlocks{};
    uint8_t videoMode = 3;
    int columns = 80;
    int scanLines = 400;      // of the current text mode
    int nextScanLines = 400;  // chosen by AX = 0x1200 + n, BL = 0x30; used at the next mode set
    int charHeight = 16;      // scan lines a character
    int rows = 25;            // scanLines / charHeight

    // ---- Cursor (CRTC registers 0x0A, 0x0B; position 0-based) -------------------------------
    uint8_t cursorStart = 6, cursorEnd = 7;  // bit 5 of cursorStart hides the cursor
    int cursorColumn = 0, cursorRow = 0;

    // The colour that text colour `c` (0-15) shows: palette register, then DAC.
    Rgb6 textColour(int c) const { return dac[palette[c & 15] & 0x3F & dacMask]; }
    const uint8_t* glyph(uint8_t code, int block = 0) const {
        return &fontBlocks[block & 7][code * kGlyphBytes];
    }
    bool cursorVisible() const {
        return (cursorStart & 0x20) == 0 && (cursorStart & 0x1F) <= (cursorEnd & 0x1F);
    }
    uint16_t textSegment() const { return videoMode == 7 ? 0xB000 : 0xB800; }
    // Input status register 1 (bit 3: vertical retrace) sits with the CRT controller: 0x3BA in
    // monochrome mode 7, where nothing answers at 0x3DA, and 0x3DA in the colour modes.
    uint16_t inputStatusPort() const { return videoMode == 7 ? 0x3BA : 0x3DA; }
};

}  // namespace pc
