// SPDX-License-Identifier: GPL-2.0-or-later
// Teletype output (int 0x10 AH = 0x0E) at the cursor of the active page, and the BIOS beep.

#include <chrono>

#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

constexpr unsigned kBeepHz = 896;  // the timer divisor 1331 the BIOS beeps with
constexpr Duration kBeepLength = std::chrono::milliseconds(125);

}  // namespace

void beep(Machine& machine) {
    machine.setTone(kBeepHz);
    machine.idle(machine.now() + kBeepLength, WaitReason::Time);
    machine.setTone(0);
}

void teletype(Machine& machine, uint8_t character) {
    const TextScreen screen = textScreen(machine);
    CursorPosition at = cursorPosition(machine);
    switch (character) {
        case '\a':
            beep(machine);
            return;
        case '\b':
            if (at.column > 0) --at.column;
            break;
        case '\r':
            at.column = 0;
            break;
        case '\n':
            ++at.row;
            break;
        default: {
            const uint32_t cell = cellAddress(screen, 0, at.column, at.row);
            machine.write8(cell, character);
            if (++at.column >= screen.columns) {
                at.column = 0;
                ++at.row;
            }
            break;
        }
    }
    if (at.row >= screen.rows) {
        // The new bottom line takes the attribute of the cell the cursor was on.
        at.row = screen.rows - 1;
        const uint8_t attribute =
            machine.memory().read8(cellAddress(screen, 0, at.column, at.row) + 1);
        scrollText(machine, 0, 0, screen.columns - 1, screen.rows - 1, 1, attribute, true);
    }
    setCursorPosition(machine, 0, at.column, at.row);
}

}  // namespace pc
