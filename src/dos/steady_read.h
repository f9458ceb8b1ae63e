// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A 32-bit value that an interrupt handler moves on, read a byte at a time, can come out torn:
// the BIOS tick count at 0040:006C read as 0x0FF, then a tick, then its upper bytes read as of
// 0x100 gives 0x1FF, a jump of 256 ticks (and of 65536 or more at the higher bytes). Reading it
// until two reads in a row agree gives a value it really had: the timer ticks 55 ms apart, and
// two reads take microseconds.

#include <cstdint>

namespace dos {

// readByte(i) returns byte i (0 to 3, least significant first) as it is at that moment.
template <typename ReadByte>
uint32_t readSteadyLong(ReadByte readByte) {
    auto once = [&readByte] {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(readByte(i)) << (8 * i);
        return value;
    };
    uint32_t last = once();
    for (;;) {
        const uint32_t now = once();
        if (now == last) return now;
        last = now;
    }
}

}  // namespace dos
