// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/display_modes.h"

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "screen/video_services.h"

int16_t detectVga() {
    pc::REGS r{};
    r.x.ax = 0x1A00;
    pc::int86(0x10, &r, &r);
    return r.h.al == 0x1A ? 1 : 0;
}

void setTitleMode() {
    pc::REGS r{};
    r.x.ax = 0x1202;  // 400 scan lines at the next text mode set
    r.h.bl = 0x30;
    pc::int86(0x10, &r, &r);
    r = {};
    r.x.ax = 0x0003;
    pc::int86(0x10, &r, &r);
    r = {};
    r.x.ax = 0x1112;  // the 8x8 font on 400 lines gives 50 rows
    r.h.bl = 0;
    pc::int86(0x10, &r, &r);
}

void showCreditsBar() {
    rampColourDown(1);
    pc::textbackground(1);
    pc::textcolor(14);
    pc::cprintf("  KVX Application Generator was coded by Zed Hollow [KVX].                      ");
    rampColourUp(1);
    pc::textbackground(0);
    pc::textcolor(7);
}
