// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/page_speaker.h"

#include <cstdlib>

namespace host {

void PageSpeaker::tone(unsigned hz) {
    hz_ = hz;
    if (synthesis_) synthesis_->setTone(clock_.now(), hz);
}

void PageSpeaker::beep(unsigned hz, pc::Duration length) {
    if (!synthesis_) return;
    synthesis_->setTone(clock_.now(), hz);
    synthesis_->setTone(clock_.now() + length, hz_);
}

void PageSpeaker::start(int sampleRate) {
    if (synthesis_) return;
    synthesis_.emplace(sampleRate);
    synthesis_->setTone(clock_.now(), hz_);
    nextSample_ = synthesis_->sampleAt(clock_.now());
}

std::span<const float> PageSpeaker::next(size_t frames) {
    out_.assign(frames, 0.0f);
    if (!synthesis_) return out_;
    // The block ends where the machine is now. The audio clock and the machine's drift apart,
    // and a page in the background gets no audio at all; after more than a quarter of a
    // second either way the stream starts again from the machine's time.
    const int64_t wanted = synthesis_->sampleAt(clock_.now()) - static_cast<int64_t>(frames);
    if (std::llabs(nextSample_ - wanted) > synthesis_->sampleRate() / 4) nextSample_ = wanted;
    samples_.resize(frames);
    synthesis_->render(nextSample_, samples_);
    nextSample_ += static_cast<int64_t>(frames);
    synthesis_->forgetBefore(nextSample_);
    for (size_t i = 0; i < frames; ++i) out_[i] = static_cast<float>(samples_[i]) / 32768.0f;
    return out_;
}

}  // namespace host
