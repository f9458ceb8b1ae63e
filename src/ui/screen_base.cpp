// SPDX-License-Identifier: GPL-2.0-or-later
// Where the text page lies, chosen once at start-up from the video mode.

#include "pc/api/dos.h"
#include "ui/primitives.h"

void locateScreen() {
    const uint8_t mode = videoMode();
    if (mode <= 3) {
        screenBase = pc::MK_FP(0xB800, 0);
    } else if (mode == 7) {
        screenBase = pc::MK_FP(0xB000, 0);
    }
    // Graphics modes keep the initial value: the program only ever draws in text modes.
}

uint8_t videoMode() {
    return pc::peekb(0x40, 0x49);
}
