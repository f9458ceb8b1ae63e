// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/fade_times.h"

#include <cstdio>

#include "dos/dos_calls.h"
#include "dos/runtime.h"
#include "pc/api/dos.h"

namespace dos {
namespace {

constexpr uint16_t kDacReadIndex = 0x3C7, kDacData = 0x3C9;
constexpr int kStepsAFade = 64;
constexpr int kMostFades = 8;  // the program fades four times

struct Fade {
    bool out;
    uint32_t ticks, firstStepTick;
};

Fade fades[kMostFades];
int fadeCount = 0;
int step = 0;               // steps seen of the fade under way
bool firstStepLit = false;  // the first step left a colour other than black
uint32_t firstStepTick = 0;

// Read through the read index, which the write index the program sets next replaces.
bool tableHoldsAColour() {
    pc::outportb(kDacReadIndex, 0);
    for (int i = 0; i < 256 * 3; ++i)
        if (pc::inportb(kDacData) != 0) return true;
    return false;
}

// Before each write of the write index: a step of a fade begins when it is 0.
void dacWriteIndexAboutToBeSet(uint8_t index) {
    if (index != 0) return;
    const uint32_t tick = biosTicks();
    if (step == 1) firstStepLit = tableHoldsAColour();
    if (++step == 1) {
        firstStepTick = tick;
    } else if (step == kStepsAFade) {
        if (fadeCount < kMostFades)
            fades[fadeCount++] = {firstStepLit, ticksBetween(firstStepTick, tick), firstStepTick};
        step = 0;
    }
}

}  // namespace

void startFadeTimes() {
    dacWriteIndexWatch = dacWriteIndexAboutToBeSet;
}

void writeFadeTimes(int handle) {
    for (int i = 0; i < fadeCount; ++i) {
        char line[40];
        const int length = std::snprintf(
            line, sizeof line, "%s %u at %u\r\n", fades[i].out ? "fade-out" : "fade-in",
            static_cast<unsigned>(fades[i].ticks), static_cast<unsigned>(fades[i].firstStepTick));
        writeFile(handle, line, static_cast<size_t>(length));
    }
    closeFile(handle);
}

}  // namespace dos
