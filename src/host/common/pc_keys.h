// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// BIOS key words (scan code << 8 | character) as the keyboard buffer holds them and a DOS getch
// reads them: the character, or 0 and then the scan code for an extended key.

#include <cstdint>

namespace host::keys {

constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09, kBackspace = 0x0E08;
constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
constexpr uint16_t kHome = 0x4700, kEnd = 0x4F00, kIns = 0x5200, kDel = 0x5300;
constexpr uint16_t kPgUp = 0x4900, kPgDn = 0x5100;
constexpr uint16_t kShiftTab = 0x0F00;

// F1-F10 are scan codes 0x3B-0x44; F11 and F12 came later, at 0x85 and 0x86.
constexpr uint16_t functionKey(int n) {
    return static_cast<uint16_t>((n <= 10 ? 0x3A + n : 0x85 + (n - 11)) << 8);
}

// Alt with a letter gives the letter key's scan code and no character; 0 for a non-letter.
uint16_t altLetter(char letter);

// A typed character (a code page 437 code): its key on a US keyboard where it has one,
// otherwise (entered with Alt and the numeric keypad) scan code 0.
uint16_t forCharacter(uint8_t code);

}  // namespace host::keys
