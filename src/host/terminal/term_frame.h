// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal is to show: a grid of resolved cells the size of the terminal, and where
// the cursor goes.

#include <optional>
#include <string>
#include <vector>

#include "host/terminal/colour.h"
#include "host/terminal/palette_codes.h"
#include "host/terminal/run_terminal.h"
#include "host/terminal/screen_image.h"

namespace host {

struct TermCell {
    char32_t glyph = U' ';
    TermColour foreground{}, background{};
    bool blink = false;
    bool reverse = false, bold = false;  // the mono mode's
};

// A blank shows only its background, so its foreground, blinking and boldness do not matter.
inline bool isBlank(const TermCell& c) {
    return c.glyph == U' ';
}
inline bool looksSame(const TermCell& a, const TermCell& b) {
    if (a.glyph != b.glyph || !(a.background == b.background) || a.reverse != b.reverse)
        return false;
    return isBlank(a) || (a.foreground == b.foreground && a.blink == b.blink && a.bold == b.bold);
}

struct TermFrame {
    int columns = 0, rows = 0;
    std::vector<TermCell> cells;
    int cursorColumn = 0, cursorRow = 0;
    CursorShape cursor = CursorShape::Hidden;
    // In the palette mode: the colours the terminal's 16 entries are to show.
    std::optional<TextPalette> palette;

    TermFrame() = default;
    TermFrame(int c, int r) : columns(c), rows(r), cells(static_cast<size_t>(c * r)) {}
    TermCell& at(int column, int row) { return cells[row * columns + column]; }
    const TermCell& at(int column, int row) const { return cells[row * columns + column]; }
};

// The emulated screen laid out on a terminal of `termColumns` x `termRows`:
// - it fits: drawn from the top-left corner, the rest of the terminal blank;
// - an 80x50 screen on a terminal of 25 to 49 rows: two screen rows in each terminal row, as
//   upper half blocks in the colour of the upper cell over the colour of the lower one. Every
//   cell becomes the mix of its foreground and background by how much of the cell its glyph
//   lights, so the 80x50 title picture (drawn in block and shade characters) keeps its whole
//   shape and its fades; cutting it would show only the upper half of the picture;
// - too small otherwise: the part of the screen that holds the cursor, and on the last line
//   the size that is needed.
TermFrame layoutScreen(const ScreenImage& image, int termColumns, int termRows, ColourMode mode);

// The resolved cell for one emulated cell.
TermCell resolveCell(const ScreenCell& cell, ColourMode mode);

}  // namespace host
