// SPDX-License-Identifier: GPL-2.0-or-later
// The console window and cursor placement.

#include "pc/api/conio.h"
#include "pc/api/console_rules.h"
#include "pc/console_cursor.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {

// Sets the rectangle that gotoxy, wherex, wherey and gettextinfo measure from. Crossed edges or a
// corner off the current text screen leave the old window and cursor untouched; a single cell
// (left equal to right, top equal to bottom) is accepted.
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
    // These are already screen coordinates; gotoxy would add the window's origin a second time.
    moveConsoleCursor(machine, left, top);
}

void gotoxy(int column, int row) {
    Machine& machine = pc::machine();
    const ConsoleState& console = machine.console();
    // Both systems count from 1, hence the - 1: with winLeft 10, column 5 is screen column 14.
    const int x = console.winLeft + column - 1;
    const int y = console.winTop + row - 1;
    if (column < 1 || row < 1 || x > console.winRight || y > console.winBottom) return;
    moveConsoleCursor(machine, x, y);
}

// The inverse of gotoxy. Teletype output moves the same BIOS cursor without regard to the window,
// so the result can be below 1 or beyond the window's width.
int wherex() {
    Machine& machine = pc::machine();
    return consoleCursor(machine).column - machine.console().winLeft + 1;
}

int wherey() {
    Machine& machine = pc::machine();
    return consoleCursor(machine).row - machine.console().winTop + 1;
}

void gettextinfo(text_info* info) {
    if (!info) return;
    Machine& machine = pc::machine();
    const TextScreen screen = textScreen(machine);
    // Read afresh on each call; consoleTextInfo needs the row count too, as mode 3 with over 25
    // rows is reported as 64.
    const uint8_t mode = machine.memory().read8(bda::linear(bda::kVideoMode));
    *info = consoleTextInfo(consoleWindow(machine), machine.console().attribute,
                            consoleCursor(machine), mode, screen.columns, screen.rows);
}

}  // namespace pc
