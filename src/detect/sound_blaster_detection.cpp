// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/sound_blaster_detection.h"

#include "pc/api/dos.h"

namespace {
// Resets the DSP at six bases in turn, ten attempts each, until one gives the ready byte. A base
// is left only when its attempts run out, so after 60 failures it has stepped past 0x260 to 0x270,
// which the caller then receives.
constexpr uint16_t kFirstBase = 0x210, kLastBase = 0x260, kBaseStep = 0x10;
constexpr uint16_t kReset = 0x06, kReadData = 0x0A, kReadStatus = 0x0E;
constexpr int kAttemptsPerBase = 10;
constexpr int kStatusPolls = 50;  // the wait is counted in port reads, not in time
constexpr uint8_t kDspReady = 0xAA;
}  // namespace

int16_t detectSoundBlaster(uint16_t& port) {
    uint16_t base = kFirstBase;
    int attemptsLeft = kAttemptsPerBase;
    int16_t found = 0;
    while (base <= kLastBase && !found) {
        pc::outportb(base + kReset, 1);
        pc::outportb(base + kReset, 0);
        int counter = kStatusPolls;
        while (!(pc::inportb(base + kReadStatus) & 0x80) && counter > 0) --counter;
        const uint8_t answer = pc::inportb(base + kReadData);
        // The byte counts only if the status bit came up before the polls ran out; a counter at 0
        // is a timeout.
        if (answer == kDspReady && counter != 0) {
            found = 1;
        } else if (--attemptsLeft == 0) {
            attemptsLeft = kAttemptsPerBase;
            base += kBaseStep;
        }
    }
    port = base;
    return found;
}
