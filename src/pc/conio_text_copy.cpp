// SPDX-License-Identifier: GPL-2.0-or-later
// Copying screen rectangles to and from the program's buffers.

#include "pc/api/conio.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

// Both copies walk the rectangle row by row, left to right, on page 0, with two bytes a cell: the
// character, then the attribute. The bounds are 1-based, inclusive and checked against the whole
// text screen, not the console window, before a byte moves; a refused call returns 0. The caller's
// buffer must hold two bytes for each cell, so 10 columns by 2 rows need 40.
bool onScreen(const TextScreen& screen, int left, int top, int right, int bottom) {
    return left >= 1 && left <= right && right <= screen.columns && top >= 1 && top <= bottom &&
           bottom <= screen.rows;
}

}  // namespace

int gettext(int left, int top, int right, int bottom, void* destination) {
    Machine& machine = pc::machine();
    const TextScreen screen = textScreen(machine);
    if (!destination || !onScreen(screen, left, top, right, bottom)) return 0;
    auto* out = static_cast<uint8_t*>(destination);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const uint32_t cell = cellAddress(screen, 0, column - 1, row - 1);
            *out++ = machine.memory().read8(cell);
            *out++ = machine.memory().read8(cell + 1);
        }
    }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* source) {
    Machine& machine = pc::machine();
    const TextScreen screen = textScreen(machine);
    if (!source || !onScreen(screen, left, top, right, bottom)) return 0;
    const auto* in = static_cast<const uint8_t*>(source);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const uint32_t cell = cellAddress(screen, 0, column - 1, row - 1);
            // Writes go through the machine's own write8, while gettext reads straight from its
            // memory.
            machine.write8(cell, *in++);
            machine.write8(cell + 1, *in++);
        }
    }
    return 1;
}

}  // namespace pc
