// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/dac_entries.h"

#include "pc/api/dos.h"

namespace {
// Reaches one colour register by sending its index to a port, then moving three bytes through the
// data port.
constexpr uint16_t kDacReadIndexPort = 0x3C7;
constexpr uint16_t kDacWriteIndexPort = 0x3C8;
constexpr uint16_t kDacDataPort = 0x3C9;
}  // namespace

void readDacEntry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
    pc::outportb(kDacReadIndexPort, index);
    // Each access to the data port advances to the next component, so the order must stay red,
    // green, blue.
    red = pc::inportb(kDacDataPort);
    green = pc::inportb(kDacDataPort);
    blue = pc::inportb(kDacDataPort);
}

void writeDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    pc::outportb(kDacWriteIndexPort, index);
    pc::outportb(kDacDataPort, red);
    pc::outportb(kDacDataPort, green);
    pc::outportb(kDacDataPort, blue);
}
