// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A Sound Blaster DSP's reset, read-data and read-status ports at its base.

#include <cstdint>
#include <optional>

#include "pc/machine_inside.h"
#include "pc/port_bus.h"
#include "pc/profile.h"

namespace pc {

class SoundBlaster final : public PortDevice {
  public:
    explicit SoundBlaster(std::optional<SoundBlasterCard> card) : card_(card) {}

    // A card present takes its ports: base + 6, + 0x0A and + 0x0E.
    void attach(PortBus& bus);
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

  private:
    std::optional<SoundBlasterCard> card_;
    bool resetHigh_ = false;
    int resets_ = 0;
    int statusReadsLeft_ = -1;  // -1: no answer is on its way
    bool answerReady_ = false;
};

}  // namespace pc
