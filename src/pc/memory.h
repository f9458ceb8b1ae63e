// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 1 MiB real-mode address space. Every access wraps inside it, so no address, however
// formed, reaches outside. It is zeroed by the operating system (calloc of a block this large
// maps fresh pages), so a machine costs only the pages the program touches.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "pc/machine_inside.h"

namespace pc {

class Memory {
  public:
    static constexpr uint32_t kSize = 1u << 20;

    uint8_t read8(uint32_t linear) const { return bytes_[linear & (kSize - 1)]; }
    void write8(uint32_t linear, uint8_t value) { bytes_[linear & (kSize - 1)] = value; }
    const uint8_t* data() const { return bytes_.get(); }
    uint8_t* data() { return bytes_.get(); }

  private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    static uint8_t* zeroed() {
        auto* bytes = static_cast<uint8_t*>(std::calloc(kSize, 1));
        if (!bytes) throw std::bad_alloc();
        return bytes;
    }
    std::unique_ptr<uint8_t[], Free> bytes_{zeroed()};
};

// Well-known places.
namespace bda {  // BIOS data area, segment 0x40
constexpr uint16_t kSegment = 0x40;
constexpr uint16_t kEquipment = 0x10;   // word: bits 4-5 the initial video mode (2 colour, 3 mono)
constexpr uint16_t kMemorySize = 0x13;  // word: conventional memory in KiB
constexpr uint16_t kKeyboardFlags = 0x17;  // bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt
constexpr uint16_t kKeyboardHead = 0x1A;
constexpr uint16_t kKeyboardTail = 0x1C;
constexpr uint16_t kKeyboardBuffer = 0x1E;  // 16 words, 15 keys
constexpr uint16_t kVideoMode = 0x49;
constexpr uint16_t kColumns = 0x4A;  // word
constexpr uint16_t kPageSize = 0x4C;
constexpr uint16_t kCursorPosition = 0x50;  // page 0: column byte, row byte (0-based)
constexpr uint16_t kCursorShape = 0x60;     // end line byte, start line byte
constexpr uint16_t kCrtcPort = 0x63;
constexpr uint16_t kTickCount = 0x6C;  // double word
constexpr uint16_t kMidnightFlag = 0x70;
constexpr uint16_t kRowsMinusOne = 0x84;
constexpr uint16_t kCharHeight = 0x85;  // word
constexpr uint16_t kVideoFlags = 0x89;  // VGA: bit 4 set with bit 7 clear means 400 lines

// The linear address of a place in the data area.
constexpr uint32_t linear(uint16_t offset) {
    return kSegment * 16u + offset;
}
constexpr uint32_t kTickCountLinear = linear(kTickCount);
constexpr uint32_t kMidnightLinear = linear(kMidnightFlag);
}  // namespace bda

constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;

}  // namespace pc
