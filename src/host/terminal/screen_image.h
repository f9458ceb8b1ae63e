// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The emulated text screen as a VGA would show it this moment: every cell's character and its
// colours resolved through the attribute palette and the DAC, and the cursor.

#include <array>
#include <cstdint>
#include <vector>

#include "host/terminal/colour.h"
#include "pc/memory.h"
#include "pc/vga.h"

namespace pc {
class Machine;
}

namespace host {

struct ScreenCell {
    uint8_t character = ' ';
    uint8_t foreground = 7, background = 0;  // text colour numbers, after blink/bright
    Rgb8 foregroundRgb{}, backgroundRgb{};
    bool blink = false;
    float coverage = 0;  // share of the cell's dots lit by its glyph, 0-1
};

enum class CursorShape { Hidden, Underline, Block };

struct ScreenImage {
    int columns = 80, rows = 25;
    std::vector<ScreenCell> cells;  // row by row
    int cursorColumn = 0, cursorRow = 0;
    CursorShape cursor = CursorShape::Underline;
    std::array<Rgb8, 16> textColours{};  // what each text colour number shows now

    const ScreenCell& at(int column, int row) const { return cells[row * columns + column]; }
};

// Text page 0 at vga.textSegment():0.
ScreenImage captureScreen(const pc::Vga& vga, const pc::Memory& memory);
ScreenImage captureScreen(const pc::Machine& machine);

}  // namespace host
