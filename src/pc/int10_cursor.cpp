// Interrupt 0x10, AH = 0x01-0x03: cursor shape and position.

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_services.h"

namespace pc {

void int10Cursor(Machine& machine, REGS& r) {
    const uint32_t bdaBase = bda::kSegment * 16u;
    switch (r.h.ah) {
        case 0x01: {  // CH start line (bit 5 switches the cursor off), CL end line
            Vga& vga = machine.vga();
            vga.cursorStart = r.h.ch & 0x3F;
            vga.cursorEnd = r.h.cl & 0x1F;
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
