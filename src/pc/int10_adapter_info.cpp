// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupt 0x10, AH = 0x12 (alternate select: adapter information, scan lines, cursor
// emulation, screen on/off) and AH = 0x1A (display combination).

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

constexpr uint8_t kSupported = 0x12;  // AL after a scan-line or screen switch

}  // namespace

void int10AlternateSelect(Machine& machine, REGS& r) {
    Vga& vga = machine.vga();
    switch (r.h.bl) {
        case 0x10:  // colour or mono, 256 KiB, no feature bits, switches of a colour display
            r.h.bh = vga.videoMode == 7 ? 1 : 0;
            r.h.bl = 3;
            r.h.ch = 0;
            r.h.cl = 9;
            break;
        case 0x30: {  // the scan lines of the next text mode set
            static constexpr int kScanLines[3] = {200, 350, 400};
            if (r.h.al > 2) return;
            vga.nextScanLines = kScanLines[r.h.al];
            // The choice lives in the video flags until the mode set uses it.
            const uint32_t flagsAt = bda::linear(bda::kVideoFlags);
            const uint8_t lineBits = r.h.al == 2 ? 0x10 : r.h.al == 0 ? 0x80 : 0x00;
            const uint8_t flags = machine.memory().read8(flagsAt);
            machine.memory().write8(flagsAt, static_cast<uint8_t>((flags & 0x6F) | lineBits));
            r.h.al = kSupported;
            break;
        }
        case 0x34:  // AL = 0 cursor emulation on, AL = 1 off
            if (r.h.al > 1) return;
            setCursorEmulation(machine, r.h.al == 0);
            r.h.al = kSupported;
            break;
        case 0x36:  // AL = 0 refresh on, AL = 1 off; memory keeps its contents
            if (r.h.al > 1) return;
            vga.screenOn = r.h.al == 0;
            machine.markScreenChanged();
            r.h.al = kSupported;
            break;
        default:
            break;
    }
}

void int10DisplayCombination(Machine& machine, REGS& r) {
    switch (r.h.al) {
        case 0x00:  // VGA with an analogue colour display (monochrome in mode 7)
            r.h.al = 0x1A;
            r.h.bl = machine.vga().videoMode == 7 ? 0x07 : 0x08;
            r.h.bh = 0;
            break;
        case 0x01:  // writing the combination is accepted and changes nothing here
            r.h.al = 0x1A;
            break;
        default:
            break;
    }
}

}  // namespace pc
