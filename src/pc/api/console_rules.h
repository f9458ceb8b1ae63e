// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The console library's rules over its window, shared by the emulated PC's console and the one
// built for a real PC: each applies them with its own way of reaching the screen.

#include <cstdint>

#include "pc/api/conio.h"

namespace pc {

struct ConsoleWindow {
    int left, top, right, bottom;  // screen coordinates, 1-based
};

struct ConsolePosition {
    int column, row;  // screen coordinates, 1-based
};

// What writing one character at the cursor does, in this order: the bell (and nothing else),
// or a scroll of the window by a line, the character's cell, another scroll, the new cursor.
struct ConsoleStep {
    bool beep = false;
    bool scrollBefore = false;
    bool writesCell = false;
    ConsolePosition cell{};
    bool scrollAfter = false;
    ConsolePosition cursor{};
};

ConsoleStep consoleStep(const ConsoleWindow& window, ConsolePosition cursor, uint8_t character);

// The window, the attribute, the mode and the geometry as gettextinfo reports them.
text_info consoleTextInfo(const ConsoleWindow& window, uint8_t attribute, ConsolePosition cursor,
                          uint8_t videoMode, int columns, int rows);

}  // namespace pc
