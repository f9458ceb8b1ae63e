// SPDX-License-Identifier: GPL-2.0-or-later
// The console window and cursor placement.

#include "pc/api/conio.h"
#include "pc/console_cursor.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {

// Sets the console window and translates between its coordinates, where 1,1 is the top left
// corner, and the screen coordinates that ConsoleState and the cursor use. A rectangle that does
// not fit the current text screen changes nothing; an accepted one also moves the cursor to its
// top left corner, so the cursor starts inside the new window.
void window(int left, int top, int right, int bottom) {
    Machine& machine = pc::machine();
    const TextScreen screen = textScreen(machine);
    if (left < 1 || left > right || right > screen.columns || top < 1 || top > bottom ||
        bottom > screen.rows)
        return;
    ConsoleState& console = machine.console();
    console.winLeft = left;
    console.winTop = top;
    console.winRight = right;
    console.winBottom = bottom;
    moveConsoleCursor(machine, left, top);
}

void gotoxy(int column, int row) {
    Machine& machine = pc::machine();
    const ConsoleState& console = machine.console();
    // With a window that starts at screen column 10, column 3 is screen column 12. A target
    // outside the window leaves the cursor alone.
    const int x = console.winLeft + column - 1;
    const int y = console.winTop + row - 1;
    if (column < 1 || row < 1 || x > console.winRight || y > console.winBottom) return;
    moveConsoleCursor(machine, x, y);
}

int wherex() {
    Machine& machine = pc::machine();
    // The inverse of gotoxy's sum. Nothing is clamped: a cursor left of the window gives 0 or
    // less.
    return consoleCursor(machine).column - machine.console().winLeft + 1;
}

int wherey() {
    Machine& machine = pc::machine();
    return consoleCursor(machine).row - machine.console().winTop + 1;
}

void gettextinfo(text_info* info) {
    if (!info) return;
    Machine& machine = pc::machine();
    const ConsoleState& console = machine.console();
    const TextScreen screen = textScreen(machine);
    const uint8_t mode = machine.memory().read8(bda::kSegment * 16u + bda::kVideoMode);
    constexpr uint8_t kC4350 = 64;  // the library's name for a colour mode of 43 or 50 rows
    info->winleft = static_cast<uint8_t>(console.winLeft);
    info->wintop = static_cast<uint8_t>(console.winTop);
    info->winright = static_cast<uint8_t>(console.winRight);
    info->winbottom = static_cast<uint8_t>(console.winBottom);
    info->attribute = console.attribute;
    info->normattr = 0x07;
    // Only mode 3 with more than 25 rows is renamed; other modes are reported as the BIOS data
    // area holds them.
    info->currmode = (mode == 3 && screen.rows > 25) ? kC4350 : mode;
    info->screenheight = static_cast<uint8_t>(screen.rows);
    info->screenwidth = static_cast<uint8_t>(screen.columns);
    info->curx = static_cast<uint8_t>(wherex());
    info->cury = static_cast<uint8_t>(wherey());
}

}  // namespace pc
