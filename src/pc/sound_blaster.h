#pragma once
// A Sound Blaster DSP's reset, read-data and read-status ports at its base.

#include <cstdint>
#include <optional>

#include "pc/profile.h"

namespace pc {

class SoundBlaster {
  public:
    explicit SoundBlaster(std::optional<SoundBlasterCard> card) : card_(card) {}

    // True when `port` belongs to the card (base + 6, + 0x0A, + 0x0E); only then do the calls
    // below answer.
    bool owns(uint16_t port) const;
    uint8_t read(uint16_t port);
    void write(uint16_t port, uint8_t value);

  private:
    std::optional<SoundBlasterCard> card_;
    bool resetHigh_ = false;
    int resets_ = 0;
    int statusReadsLeft_ = -1;  // -1: no answer is on its way
    bool answerReady_ = false;
};

}  // namespace pc
