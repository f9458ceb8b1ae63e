// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The console library's view of the screen: its window (screen coordinates, 1-based) on the
// current text geometry, and its cursor, which is the BIOS cursor of page 0.

#include <cstdint>

#include "pc/machine_inside.h"

namespace pc {

class Machine;

struct ConsoleCursor {
    int column, row;  // screen coordinates, 1-based
};

ConsoleCursor consoleCursor(Machine& machine);
void moveConsoleCursor(Machine& machine, int column, int row);
// Writes a cell at 1-based screen coordinates.
void writeConsoleCell(Machine& machine, int column, int row, uint8_t character, uint8_t attribute);

}  // namespace pc
