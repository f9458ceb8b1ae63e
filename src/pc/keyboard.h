// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The BIOS keyboard buffer: 15 keys, each a word of scan code (high byte) and character (low
// byte; 0 for an extended key), kept in the BIOS data area as on the PC.

#include <cstdint>
#include <optional>

#include "pc/machine_inside.h"

namespace pc {

class Memory;

class Keyboard {
  public:
    static constexpr int kCapacity = 15;

    explicit Keyboard(Memory& memory);

    // A key from the host. False (the key is lost) when the buffer is full.
    bool push(uint16_t key);
    bool push(uint8_t scanCode, uint8_t character) {
        return push(static_cast<uint16_t>(scanCode << 8 | character));
    }
    std::optional<uint16_t> peek() const;
    std::optional<uint16_t> pop();
    int count() const;
    bool hasRoom() const { return count() < kCapacity; }

    // Keyboard flags at 0040:0017 (bit 3 Alt held, ...).
    uint8_t flags() const;
    void setFlags(uint8_t flags);

  private:
    Memory& memory_;
};

}  // namespace pc
