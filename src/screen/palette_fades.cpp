// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/palette_fades.h"

#include "pc/api/dos.h"
#include "screen/dac_entries.h"
#include "screen/retrace.h"
#include "screen/vga_missing.h"

namespace {

constexpr int kFullLevel = 63;

uint8_t scaled(uint8_t value, uint8_t level) {
    return static_cast<uint8_t>(value * level / kFullLevel);
}

// One fade's steps. Once a retrace wait has given up, the status port shows no retrace: the
// rest of the fade goes on at the pace of its delays instead of waiting again at every step.
class FadeSteps {
  public:
    void step(uint8_t level, uint8_t delayMs) {
        if (paced_) paced_ = waitForNextRetraceStart();
        setPaletteLevel(level);
        pc::delay(delayMs);
    }

  private:
    bool paced_ = true;
};

}  // namespace

void savePalette() {
    for (int index = 0; index < 256; ++index) {
        uint8_t* entry = savedPalette[index];
        readDacEntry(static_cast<uint8_t>(index), entry[0], entry[1], entry[2]);
    }
}

void setPaletteLevel(uint8_t level) {
    for (int index = 0; index < 256; ++index) {
        const uint8_t* entry = savedPalette[index];
        writeDacEntry(static_cast<uint8_t>(index), scaled(entry[0], level), scaled(entry[1], level),
                      scaled(entry[2], level));
    }
}

void fadeOut(uint8_t delayMs) {
    if (vgaMissing) return;
    FadeSteps steps;
    for (int level = kFullLevel; level >= 0; --level)
        steps.step(static_cast<uint8_t>(level), delayMs);
}

void fadeIn(uint8_t delayMs) {
    if (vgaMissing) return;
    FadeSteps steps;
    for (int level = 0; level <= kFullLevel; ++level)
        steps.step(static_cast<uint8_t>(level), delayMs);
}
