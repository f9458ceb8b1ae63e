// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared by the video BIOS and console tests: int 0x10 calls and the data area.

#include "pc/api/dos.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "support/test_machine.h"

namespace videotest {

inline pc::Profile profileWithMode(uint8_t mode, bool vga = true) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.videoMode = mode;
    p.vga = vga;
    return p;
}

inline pc::REGS call10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::REGS r{};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    pc::int86(0x10, &r, &r);
    return r;
}

inline pc::REGS call10(pc::REGS r) {
    pc::int86(0x10, &r, &r);
    return r;
}

inline uint8_t bda8(uint16_t offset) {
    return pc::machine().memory().read8(pc::bda::kSegment * 16u + offset);
}
inline uint16_t bda16(uint16_t offset) {
    return static_cast<uint16_t>(bda8(offset) | bda8(static_cast<uint16_t>(offset + 1)) << 8);
}

}  // namespace videotest
