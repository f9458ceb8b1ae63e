// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/retrace.h"

#include <cstdint>

#include "pc/api/dos.h"

namespace {

constexpr uint16_t kInputStatusPort = 0x3DA;
constexpr uint8_t kVerticalRetraceBit = 0x08;

// The machine sleeps until the next edge of the retrace bit whenever the program reads the
// same answer twice, so on a working adapter every loop below sees the bit change within a
// couple of reads. Only a status port that never changes (no colour adapter) reaches this
// many reads in a row, and then the wait gives up instead of hanging the program.
constexpr int kMaxUnchangedReads = 4096;

// Polls until the retrace bit equals `wanted`. False when the bit stayed put for too long.
bool pollRetraceBit(bool wanted) {
    int unchanged = 0;
    bool previous = !wanted;
    for (;;) {
        const bool inRetrace = (pc::inportb(kInputStatusPort) & kVerticalRetraceBit) != 0;
        if (inRetrace == wanted) return true;
        unchanged = inRetrace == previous ? unchanged + 1 : 0;
        if (unchanged >= kMaxUnchangedReads) return false;
        previous = inRetrace;
    }
}

}  // namespace

void waitForRetrace() {
    if (!pollRetraceBit(false)) return;
    pollRetraceBit(true);
}
