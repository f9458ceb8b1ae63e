// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker's sound: a square wave at the frequency the program last set, from the times
// the speaker was switched on, re-tuned and off on the machine's clock. Every host that plays
// the speaker (the window through SDL audio, the page through Web Audio) renders its samples
// with this, so a tone lasts as long on the machine's clock whatever audio buffer plays it.
//
// Sample n of the stream is the speaker at machine time n / sampleRate seconds. A host feeds
// the tone changes as the machine makes them and asks for any span of samples; the samples
// depend only on the changes, never on how the spans are cut. A tone's wave starts at its
// change (the first half period high), as the timer's output restarts when it is programmed.
//
// Not thread-safe: a host whose audio runs on another thread locks around both calls.

#include <cstdint>
#include <deque>
#include <span>

#include "pc/clock.h"

namespace host {

class SpeakerSynthesis {
  public:
    static constexpr int16_t kDefaultAmplitude = 6000;  // well below full scale: it is a beeper

    explicit SpeakerSynthesis(int sampleRate, int16_t amplitude = kDefaultAmplitude);

    // From `at` on, the speaker sounds `hz` (0: silent). Changes come in time order; one
    // earlier than the last is taken as happening at the last one's time.
    void setTone(pc::Duration at, unsigned hz);

    // Fills `out` with samples firstSample, firstSample + 1, ... Tones above half the sample
    // rate cannot be sampled and are silence (as inaudible as the speaker made them).
    void render(int64_t firstSample, std::span<int16_t> out) const;

    // Forgets the changes that no sample at or after `sample` needs any more.
    void forgetBefore(int64_t sample);

    int sampleRate() const { return sampleRate_; }
    // The first sample at or after machine time `t`.
    int64_t sampleAt(pc::Duration t) const;

  private:
    struct Change {
        pc::Duration at;
        unsigned hz;
    };
    int16_t sampleOf(int64_t n, const Change& tone) const;

    int sampleRate_;
    int16_t amplitude_;
    std::deque<Change> changes_;  // in time order; silence before the first
};

}  // namespace host
