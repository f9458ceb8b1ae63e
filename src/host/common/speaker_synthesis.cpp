// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/speaker_synthesis.h"

#include <algorithm>

namespace host {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

SpeakerSynthesis::SpeakerSynthesis(int sampleRate, int16_t amplitude)
    : sampleRate_(std::max(sampleRate, 1)), amplitude_(amplitude) {}

void SpeakerSynthesis::setTone(pc::Duration at, unsigned hz) {
    if (!changes_.empty()) {
        at = std::max(at, changes_.back().at);
        if (changes_.back().hz == hz) return;  // no change: the wave keeps its phase
        if (changes_.back().at == at) {
            changes_.back().hz = hz;
            return;
        }
    }
    changes_.push_back({at, hz});
}

int64_t SpeakerSynthesis::sampleAt(pc::Duration t) const {
    // ceil(t * rate / 1e9), in integers: hours of nanoseconds times 48 kHz fit in 64 bits.
    const int64_t scaled = t.count() * sampleRate_;
    return scaled >= 0 ? (scaled + kNanosecondsPerSecond - 1) / kNanosecondsPerSecond
                       : scaled / kNanosecondsPerSecond;
}

int16_t SpeakerSynthesis::sampleOf(int64_t n, const Change& tone) const {
    if (tone.hz == 0 || 2 * static_cast<int64_t>(tone.hz) > sampleRate_) return 0;
    // Half periods since the tone began are (t - start) * 2 * hz with t = n / rate seconds;
    // in units of 1 / (1e9 * rate) seconds that is sinceStart * 2 * hz / unitsPerSecond.
    // Whole seconds add an even number of half periods, so only the rest of a second counts,
    // which keeps the products in 64 bits however long the tone is held.
    const int64_t unitsPerSecond = kNanosecondsPerSecond * sampleRate_;
    const int64_t sinceStart = n * kNanosecondsPerSecond - tone.at.count() * sampleRate_;
    const int64_t intoSecond = ((sinceStart % unitsPerSecond) + unitsPerSecond) % unitsPerSecond;
    const int64_t halfPeriods = intoSecond * 2 * static_cast<int64_t>(tone.hz) / unitsPerSecond;
    return halfPeriods % 2 == 0 ? amplitude_ : static_cast<int16_t>(-amplitude_);
}

void SpeakerSynthesis::render(int64_t firstSample, std::span<int16_t> out) const {
    // The change in force at the first sample: the last one at or before it.
    auto next = std::upper_bound(
        changes_.begin(), changes_.end(), firstSample,
        [this](int64_t sample, const Change& c) { return sample < sampleAt(c.at); });
    const Change silence{pc::Duration{0}, 0};
    const Change* current = next == changes_.begin() ? &silence : &*(next - 1);
    for (size_t i = 0; i < out.size(); ++i) {
        const int64_t n = firstSample + static_cast<int64_t>(i);
        while (next != changes_.end() && sampleAt(next->at) <= n) current = &*next++;
        out[i] = sampleOf(n, *current);
    }
}

void SpeakerSynthesis::forgetBefore(int64_t sample) {
    // Keep the change in force at `sample` and everything after it.
    while (changes_.size() >= 2 && sampleAt(changes_[1].at) <= sample) changes_.pop_front();
}

}  // namespace host
