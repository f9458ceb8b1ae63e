// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupt 0x10: the video BIOS. One function group a file; this one dispatches, answers the
// mode query and brings the adapter up at power-on.

#include "pc/video_bios.h"

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {

void initialiseVideo(Machine& machine) {
    installRomFontImages(machine);
    const uint8_t mode = machine.profile().videoMode;
    setVideoMode(machine, (mode <= 3 || mode == 7) ? mode : 3);
}

void videoBios(Machine& machine, REGS& r) {
    // The functions of an EGA or VGA BIOS; a plain colour adapter does not answer them.
    const bool vga = machine.profile().vga;
    switch (r.h.ah) {
        case 0x00:
            setVideoMode(machine, r.h.al);
            break;
        case 0x01:
        case 0x02:
        case 0x03:
            int10Cursor(machine, r);
            break;
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x09:
        case 0x0A:
            int10Text(machine, r);
            break;
        case 0x0B:
            int10Border(machine, r);
            break;
        case 0x0E:
            teletype(machine, r.h.al);
            break;
        case 0x0F: {
            const Memory& memory = machine.memory();
            const uint32_t bdaBase = bda::kSegment * 16u;
            r.h.al = static_cast<uint8_t>(memory.read8(bdaBase + bda::kVideoMode) |
                                          (memory.read8(bdaBase + 0x87) & 0x80));
            r.h.ah = memory.read8(bdaBase + bda::kColumns);
            r.h.bh = memory.read8(bdaBase + 0x62);
            break;
        }
        case 0x10:
            if (vga) int10Palette(machine, r);
            break;
        case 0x11:
            if (vga) int10Fonts(machine, r);
            break;
        case 0x12:
            if (vga) int10AlternateSelect(machine, r);
            break;
        case 0x1A:
            if (vga) int10DisplayCombination(machine, r);
            break;
        default:
            break;  // not a function of this adapter: registers unchanged
    }
}

}  // namespace pc
