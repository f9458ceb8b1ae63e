// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/vertical_retrace.h"

#include <cstdint>

#include "pc/api/dos.h"
#include "ui/primitives.h"
#include "ui/tick_count.h"

namespace ui {

constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kVerticalRetrace = 0x08;
// A whole tick may pass before the first counted one begins, so the bit stays put for one to
// two ticks (55 to 110 ms, seven frames or more) before the wait gives up.
constexpr uint32_t kTicksWithoutChange = 2;

bool waitForRetraceBit(bool inRetrace) {
    // Bounded by the BIOS ticks, not by a number of reads: a read of the port takes about
    // 1 us on any PC's bus, but the time between two reads differs from PC to PC. The count
    // is looked at only from the second read that found the bit unchanged on: a machine that
    // sleeps until the next edge on a repeated read answers that read with the change, so on
    // a working adapter its tick count is never read here.
    int unchangedReads = 0;
    uint32_t since = 0;
    for (;;) {
        if (((pc::inportb(kInputStatusPort) & kVerticalRetrace) != 0) == inRetrace) return true;
        if (unchangedReads < 2) {
            if (++unchangedReads == 2) since = getTicks();
        } else if (ticksElapsed(since, getTicks()) >= kTicksWithoutChange) {
            return false;
        }
    }
}

void waitForRetraceInProgress() {
    waitForRetraceBit(true);
}

void waitForRetraceEnd() {
    waitForRetraceBit(false);
}

}  // namespace ui
