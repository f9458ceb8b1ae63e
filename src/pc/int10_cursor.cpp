// Interrupt 0x10, AH = 0x01-0x03: cursor shape and position.

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_services.h"

namespace pc {
namespace {

// The VGA BIOS's cursor emulation: a shape given for the 8-line cells of the old adapters keeps
// its place in a taller cell, so 6-7 stays an underline (13-14 in a 16-line cell) and 0-7 a
// block.
void emulateCgaShape(int height, uint8_t& start, uint8_t& end) {
    if (height <= 8 || start > end || end >= 8 || (start & 0x20)) return;
    end = static_cast<uint8_t>(height - (8 - end) - 1);
    if (start >= 3) start = static_cast<uint8_t>(height - (8 - start) - 1);
}

}  // namespace

void int10Cursor(Machine& machine, REGS& r) {
    const uint32_t bdaBase = bda::kSegment * 16u;
    switch (r.h.ah) {
        case 0x01: {  // CH start line (bit 5 switches the cursor off), CL end line
            Vga& vga = machine.vga();
            uint8_t start = r.h.ch & 0x3F, end = r.h.cl & 0x1F;
            if (machine.profile().vga) emulateCgaShape(vga.charHeight, start, end);
            vga.cursorStart = start;
            vga.cursorEnd = end;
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
