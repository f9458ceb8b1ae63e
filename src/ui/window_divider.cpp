// SPDX-License-Identifier: GPL-2.0-or-later
// WindowClass::drawDivider: a line across the window with junctions where it meets the frame.

#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace {

// Draws a line from one side of a window's frame to the other, in the frame's own colours. The
// characters come from a table indexed by direction, kind of line and frame style, and both ends
// replace frame cells with junctions. A later drawFrame puts plain edges back over those
// junctions, so the divider has to be drawn after the frame.
struct DividerChars {
    uint8_t line, firstEnd, lastEnd;
};

// By orientation (horizontal, vertical), line (single, double) and frame (single, double).
constexpr DividerChars kDividers[2][2][2] = {
    {{{0xC4, 0xC3, 0xB4}, {0xC4, 0xC7, 0xB6}}, {{0xCD, 0xC6, 0xB5}, {0xCD, 0xCC, 0xB9}}},
    {{{0xB3, 0xC2, 0xC1}, {0xB3, 0xD1, 0xCF}}, {{0xBA, 0xD2, 0xD0}, {0xBA, 0xCB, 0xCA}}},
};

}  // namespace

void WindowClass::drawDivider(int orientation, int doubleLine, int offset) {
    const bool horizontal = orientation == 0;
    // A double horizontal line in a window of style 0 takes kDividers[0][1][0]: 0xCD along the
    // row, 0xC6 at the left edge and 0xB5 at the right.
    const DividerChars& chars =
        kDividers[horizontal ? 0 : 1][doubleLine != 0 ? 1 : 0][style != 0 ? 1 : 0];
    const uint8_t attribute = ui::attributeOf(foreground, background);

    globalMouse.hide();
    if (horizontal) {
        const int row = top + offset;
        ui::putCell(left, row, chars.firstEnd, attribute);
        for (int column = left + 1; column < right; ++column) {
            ui::putCell(column, row, chars.line, attribute);
        }
        ui::putCell(right, row, chars.lastEnd, attribute);
    } else if (orientation == 1) {
        // An orientation other than 0 or 1 draws nothing.
        const int column = left + offset;
        ui::putCell(column, top, chars.firstEnd, attribute);
        for (int row = top + 1; row < bottom; ++row)
            ui::putCell(column, row, chars.line, attribute);
        ui::putCell(column, bottom, chars.lastEnd, attribute);
    }
    globalMouse.show();
}
