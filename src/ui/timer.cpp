// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS timer count at 0040:006C.

#include "pc/api/dos.h"
#include "ui/primitives.h"
#include "ui/tick_count.h"

uint32_t getTicks() {
    return pc::peekl(0x40, 0x6C);
}

// Busy-waits n ticks. The elapsed time is summed reading by reading, so passing midnight
// neither ends the wait early nor stretches it to a day: it lasts n ticks at most (n is at most
// 32767, about half an hour). n of 0 or less returns at once.
void waitTicks(int16_t n) {
    uint32_t previous = getTicks();
    uint32_t elapsed = 0;
    while (elapsed < static_cast<uint32_t>(n > 0 ? n : 0)) {
        const uint32_t now = getTicks();
        elapsed += ui::ticksElapsed(previous, now);
        previous = now;
    }
}
