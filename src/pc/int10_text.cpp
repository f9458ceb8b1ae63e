// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupt 0x10, AH = 0x06-0x0A: scrolling a window, reading and writing cells at the cursor.

#include <algorithm>

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

// AH = 0x09 / 0x0A: CX copies at the cursor, which stays; they end at the page's last cell.
void writeCells(Machine& machine, const REGS& r, bool withAttribute) {
    const TextScreen screen = textScreen(machine);
    const CursorPosition at = cursorPosition(machine, r.h.bh);
    if (at.column >= screen.columns || at.row >= screen.rows) return;
    const int cellsLeft = (screen.rows - at.row) * screen.columns - at.column;
    const int count = std::min<int>(r.x.cx, cellsLeft);
    const uint32_t first = cellAddress(screen, r.h.bh, at.column, at.row);
    for (int i = 0; i < count; ++i) {
        const uint32_t cell = first + static_cast<uint32_t>(i) * 2;
        machine.write8(cell, r.h.al);
        if (withAttribute) machine.write8(cell + 1, r.h.bl);
    }
    machine.markScreenChanged();
}

}  // namespace

void int10Text(Machine& machine, REGS& r) {
    switch (r.h.ah) {
        case 0x06:  // AL lines (0 clears), BH fill attribute, CH/CL top left, DH/DL bottom right
        case 0x07:
            scrollText(machine, r.h.cl, r.h.ch, r.h.dl, r.h.dh, r.h.al, r.h.bh, r.h.ah == 0x06);
            break;
        case 0x08: {
            const TextScreen screen = textScreen(machine);
            const CursorPosition at = cursorPosition(machine, r.h.bh);
            const uint32_t cell = cellAddress(screen, r.h.bh, at.column, at.row);
            r.h.al = machine.memory().read8(cell);
            r.h.ah = machine.memory().read8(cell + 1);
            break;
        }
        case 0x09:
            writeCells(machine, r, true);
            break;
        case 0x0A:
            writeCells(machine, r, false);
            break;
        default:
            break;
    }
}

}  // namespace pc
