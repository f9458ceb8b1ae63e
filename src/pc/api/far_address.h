// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A real-mode far address: segment and offset, 20-bit linear address segment * 16 + offset.

#include <cstdint>

namespace pc {

struct FarAddress {
    uint16_t segment = 0;
    uint16_t offset = 0;

    // The 8086 wraps addresses above 1 MiB back to the bottom (no A20 gate).
    constexpr uint32_t linear() const {
        return ((static_cast<uint32_t>(segment) << 4) + offset) & 0xFFFFFu;
    }
    constexpr bool isNull() const { return segment == 0 && offset == 0; }
    // Far pointer arithmetic moves the offset only, wrapping inside the segment.
    constexpr FarAddress operator+(uint32_t bytes) const {
        return {segment, static_cast<uint16_t>(offset + bytes)};
    }
    friend constexpr bool operator==(FarAddress, FarAddress) = default;
};

constexpr FarAddress MK_FP(uint16_t segment, uint16_t offset) {
    return {segment, offset};
}

}  // namespace pc
