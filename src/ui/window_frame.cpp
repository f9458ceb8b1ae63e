// SPDX-License-Identifier: GPL-2.0-or-later
// WindowClass: the frame, its title and the shadow, straight into text memory.

#include <cstring>

#include "ui/primitives.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace {

// Draws a window's border, title and shadow cell by cell. selectBoxChars copies one of two
// character sets into the shared boxChars, and drawFrame reads its characters back from there by
// these indices, so the order here, in both tables and in boxChars must stay the same. drawFrame
// does not hide the mouse itself; open, openExploding and setFrameColour do so around the call.
enum BoxChar {
    kTopLeft,
    kHorizontal,
    kTopRight,
    kVertical,
    kBottomLeft,
    kBottomRight,
    kTitleLeft,
    kTitleRight
};

constexpr uint8_t kSingleBox[8] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0xB4, 0xC3};
constexpr uint8_t kDoubleBox[8] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xB5, 0xC6};

}  // namespace

// boxChars is shared by all windows, so drawFrame loads it anew each time instead of relying on
// what the last window left there.
void WindowClass::selectBoxChars() {
    std::memcpy(boxChars, style == 1 ? kDoubleBox : kSingleBox, sizeof boxChars);
}

void WindowClass::drawFrame() {
    const uint8_t attribute = ui::attributeOf(foreground, background);
    const auto shade = static_cast<uint8_t>(shadowAttribute & 0xFF);
    const auto put = [attribute](int column, int row, BoxChar which) {
        ui::putCell(column, row, boxChars[which], attribute);
    };
    const auto horizontalLine = [&put](int from, int to, int row) {
        for (int column = from; column <= to; ++column) put(column, row, kHorizontal);
    };
    // The two shadow cells beside the frame on one row.
    const int shadowColumn = shadowSide == 0 ? left - 2 : right + 1;
    // With left 10 and right 20 these are columns 8 and 9 for shadowSide 0, otherwise 21 and 22.
    const auto shadeBeside = [&](int row) {
        ui::setCellAttribute(shadowColumn, row, shade);
        ui::setCellAttribute(shadowColumn + 1, row, shade);
    };

    selectBoxChars();
    put(left, top, kTopLeft);
    if (titled != 0) {
        const int length = static_cast<int>(std::strlen(title));
        // With left 10 and the title "Info", the line fills columns 11 to 13, the brackets stand
        // at 14 and 19 around the text at 15 to 18, and the line goes on from 20.
        horizontalLine(left + 1, left + 3, top);
        printAt(left + 4, top, foreground, background, "%c", boxChars[kTitleLeft]);
        writeAt(left + 5, top, foreground, background, title);
        printAt(left + 5 + length, top, foreground, background, "%c", boxChars[kTitleRight]);
        horizontalLine(left + length + 6, right - 1, top);
    } else {
        horizontalLine(left + 1, right - 1, top);
    }
    put(right, top, kTopRight);

    for (int row = top + 1; row < bottom; ++row) {
        if (shadow != 0) shadeBeside(row);
        put(left, row, kVertical);
        put(right, row, kVertical);
    }
    // The loop leaves out both edge rows: the top row has no shadow beside it, and the bottom row
    // gets its two cells here.
    if (shadow != 0) shadeBeside(bottom);

    put(left, bottom, kBottomLeft);
    horizontalLine(left + 1, right - 1, bottom);
    put(right, bottom, kBottomRight);

    // The shadow falls two columns to the side and one row down; it only recolours.
    if (shadow != 0) {
        // As wide as the frame but shifted by two: for columns 10 to 20 it covers 8 to 18 or 12 to
        // 22.
        const int from = shadowSide == 0 ? left - 2 : left + 2;
        const int to = shadowSide == 0 ? right - 2 : right + 2;
        for (int column = from; column <= to; ++column) {
            ui::setCellAttribute(column, bottom + 1, shade);
        }
    }
}
