// SPDX-License-Identifier: GPL-2.0-or-later
// The console library's cursor and cell writes over text page 0.

#include "pc/console_cursor.h"

#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {

ConsoleCursor consoleCursor(Machine& machine) {
    const CursorPosition at = cursorPosition(machine);
    return {at.column + 1, at.row + 1};
}

void moveConsoleCursor(Machine& machine, int column, int row) {
    setCursorPosition(machine, 0, column - 1, row - 1);
}

void writeConsoleCell(Machine& machine, int column, int row, uint8_t character, uint8_t attribute) {
    const uint32_t cell = cellAddress(textScreen(machine), 0, column - 1, row - 1);
    machine.write8(cell, character);
    machine.write8(cell + 1, attribute);
}

}  // namespace pc
