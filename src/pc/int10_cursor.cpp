// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupt 0x10, AH = 0x01-0x03: cursor shape and position.

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {

void int10Cursor(Machine& machine, REGS& r) {
    const uint32_t bdaBase = bda::kSegment * 16u;
    switch (r.h.ah) {
        case 0x01: {  // CH start line (bit 5 switches the cursor off), CL end line
            Vga& vga = machine.vga();
            CursorLines lines{static_cast<uint8_t>(r.h.ch & 0x1F),
                              static_cast<uint8_t>(r.h.cl & 0x1F)};
            const bool hidden = (r.h.ch & 0x20) != 0;
            if (!hidden && cursorEmulationOn(machine)) {
                lines = emulatedCursorShape(r.h.ch, r.h.cl, vga.charHeight);
            }
            vga.cursorStart = static_cast<uint8_t>(lines.start | (hidden ? 0x20 : 0));
            vga.cursorEnd = lines.end;
            // The data area keeps the shape as given: AH = 0x03 answers it back.
            machine.memory().write8(bdaBase + bda::kCursorShape, r.h.cl);
            machine.memory().write8(bdaBase + bda::kCursorShape + 1, r.h.ch);
            machine.markScreenChanged();
            break;
        }
        case 0x02:  // BH page, DH row, DL column
            setCursorPosition(machine, r.h.bh, r.h.dl, r.h.dh);
            break;
        case 0x03: {
            const CursorPosition at = cursorPosition(machine, r.h.bh);
            r.h.dl = static_cast<uint8_t>(at.column);
            r.h.dh = static_cast<uint8_t>(at.row);
            r.h.cl = machine.memory().read8(bdaBase + bda::kCursorShape);
            r.h.ch = machine.memory().read8(bdaBase + bda::kCursorShape + 1);
            break;
        }
        default:
            break;
    }
}

}  // namespace pc
