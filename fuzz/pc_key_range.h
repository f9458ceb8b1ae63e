// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which BIOS key words a PC keyboard can put in the buffer, as getch hands them on: a character
// with the scan code of a key of the 101-key keyboard (or none, typed with Alt and the keypad),
// or 0 and the scan code of an extended key.

#include <cstdint>

namespace fuzz {

inline bool isPcKey(uint16_t word) {
    const uint8_t character = word & 0xFF;
    const uint8_t scanCode = word >> 8;
    if (character == 0) return scanCode >= 0x01 && scanCode <= 0xA6;
    return scanCode <= 0x58;
}

}  // namespace fuzz
