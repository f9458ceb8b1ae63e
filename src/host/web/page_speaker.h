// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker as the page plays it: Web Audio asks for the next block of samples, and they
// come from the shared speaker synthesis a block behind the machine's clock, so every tone
// change of the block has already happened when it is rendered. Nothing sounds before the
// page may start its audio (browsers allow it only after a key or a click).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/common/speaker_synthesis.h"
#include "pc/clock.h"

namespace host {

class PageSpeaker {
  public:
    explicit PageSpeaker(const pc::Clock& clock) : clock_(clock) {}

    // The speaker sounds `hz` from now on (0: silent).
    void tone(unsigned hz);
    // A short beep over whatever sounds, which then sounds on.
    void beep(unsigned hz, pc::Duration length);
    // The page's audio runs at `sampleRate` from now on.
    void start(int sampleRate);
    bool started() const { return synthesis_.has_value(); }

    // The next `frames` samples to play, from -1 to 1; silence before start().
    std::span<const float> next(size_t frames);

  private:
    const pc::Clock& clock_;
    unsigned hz_ = 0;
    std::optional<SpeakerSynthesis> synthesis_;
    int64_t nextSample_ = 0;
    std::vector<int16_t> samples_;
    std::vector<float> out_;
};

}  // namespace host
