// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sound_blaster.h"

namespace pc {
namespace {

constexpr uint16_t kReset = 0x06;
constexpr uint16_t kReadData = 0x0A;
constexpr uint16_t kReadStatus = 0x0E;

}  // namespace

void SoundBlaster::attach(PortBus& bus) {
    if (!card_) return;
    for (uint16_t offset : {kReset, kReadData, kReadStatus}) {
        bus.attach(static_cast<uint16_t>(card_->base + offset), *this);
    }
}

void SoundBlaster::out(uint16_t port, uint8_t value) {
    if (!card_ || port != card_->base + kReset) return;
    if (value & 1) {
        // Held in reset: whatever answer was on its way is gone.
        resetHigh_ = true;
        statusReadsLeft_ = -1;
        answerReady_ = false;
        return;
    }
    if (!resetHigh_) return;  // 0 without a 1 before it is no reset pulse
    resetHigh_ = false;
    ++resets_;
    if (resets_ <= card_->ignoredResets) return;
    statusReadsLeft_ = card_->statusReadsBeforeReady < 0 ? 0 : card_->statusReadsBeforeReady;
    answerReady_ = false;
}

uint8_t SoundBlaster::in(uint16_t port) {
    if (!card_) return 0xFF;
    if (port == card_->base + kReadStatus) {
        if (!answerReady_ && statusReadsLeft_ >= 0) {
            if (statusReadsLeft_ == 0) {
                answerReady_ = true;
                statusReadsLeft_ = -1;
            } else {
                --statusReadsLeft_;
            }
        }
        return answerReady_ ? 0xFF : 0x7F;
    }
    if (port == card_->base + kReadData) {
        if (!answerReady_) return 0x00;  // nothing in the read buffer
        answerReady_ = false;
        return card_->answer;
    }
    return 0xFF;  // the reset port reads as the floating bus
}

}  // namespace pc
