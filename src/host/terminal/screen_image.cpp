// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/screen_image.h"

#include <algorithm>
#include <bit>

#include "pc/machine.h"

namespace host {
namespace {

// Takes a snapshot of the emulated text screen from video memory and the VGA state. Each character
// and attribute pair becomes a cell with its colours resolved and its glyph's lit share, and the
// cursor is reduced to a simple shape. The result is a copy, so later changes in the machine do
// not alter it.
float glyphCoverage(const pc::Vga& vga, uint8_t code) {
    // The clamp keeps the loop inside the glyph's bytes and the divisor above zero. With height
    // 16, 64 lit dots give 64 / 128 = 0.5.
    int height = std::clamp(vga.charHeight, 1, pc::Vga::kGlyphBytes);
    const uint8_t* glyph = vga.glyph(code);
    int lit = 0;
    for (int line = 0; line < height; ++line) lit += std::popcount(glyph[line]);
    return static_cast<float>(lit) / static_cast<float>(height * 8);
}

CursorShape cursorShape(const pc::Vga& vga) {
    if (!vga.cursorVisible()) return CursorShape::Hidden;
    // Both scan lines count: 13 to 14 of 16 gives 4, an underline; 0 to 7 gives 16, a block.
    int start = vga.cursorStart & 0x1F, end = vga.cursorEnd & 0x1F;
    // A cursor over half the cell or more reads as a block, a thinner one as an underline.
    return 2 * (end - start + 1) >= vga.charHeight ? CursorShape::Block : CursorShape::Underline;
}

}  // namespace

ScreenImage captureScreen(const pc::Vga& vga, const pc::Memory& memory) {
    ScreenImage image;
    image.columns = std::clamp(vga.columns, 1, 132);
    image.rows = std::clamp(vga.rows, 1, 60);
    image.cells.resize(static_cast<size_t>(image.columns * image.rows));
    uint32_t base = static_cast<uint32_t>(vga.textSegment()) << 4;
    std::array<float, 256> coverage{};
    // A glyph's dots are counted only when its code first appears, not again for each cell.
    std::array<bool, 256> known{};
    for (int i = 0; i < image.columns * image.rows; ++i) {
        uint8_t ch = memory.read8(base + 2 * static_cast<uint32_t>(i));
        uint8_t attr = memory.read8(base + 2 * static_cast<uint32_t>(i) + 1);
        ScreenCell& cell = image.cells[i];
        cell.character = ch;
        cell.foreground = attr & 15;
        if (vga.blinkEnabled) {
            // With blinking on, the top attribute bit is no colour: 0x9F gives background 1 and
            // blink, otherwise background 9.
            cell.background = attr >> 4 & 7;
            cell.blink = (attr & 0x80) != 0;
        } else {
            cell.background = attr >> 4;
        }
        cell.foregroundRgb = toRgb8(vga.textColour(cell.foreground));
        cell.backgroundRgb = toRgb8(vga.textColour(cell.background));
        if (!known[ch]) {
            coverage[ch] = glyphCoverage(vga, ch);
            known[ch] = true;
        }
        cell.coverage = coverage[ch];
    }
    image.cursorColumn = vga.cursorColumn;
    image.cursorRow = vga.cursorRow;
    image.cursor = cursorShape(vga);
    for (int colour = 0; colour < 16; ++colour)
        image.textColours[colour] = vga.screenOn ? toRgb8(vga.textColour(colour)) : Rgb8{};
    if (!vga.screenOn) {
        // The screen-off bit blanks the picture; the memory stays as it was.
        for (ScreenCell& cell : image.cells) {
            // Colour numbers and coverage keep their values here; only what would be visible is
            // blanked.
            cell.foregroundRgb = cell.backgroundRgb = {};
            cell.character = ' ';
            cell.blink = false;
        }
        image.cursor = CursorShape::Hidden;
    }
    return image;
}

ScreenImage captureScreen(const pc::Machine& machine) {
    return captureScreen(machine.vga(), machine.memory());
}

}  // namespace host
