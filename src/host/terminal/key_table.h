// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's byte sequences and the PC keys they stand for. Keys are BIOS key words:
// scan code << 8 | character, 0 as the character for an extended key.

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// How the terminal's keys differ from the common forms.
struct KeyDialect {
    bool csiPIsDelete = false;  // st: Delete sends CSI P, which is F1 elsewhere
};

// The key for a complete escape sequence (CSI or SS3, with xterm modifiers and the VT220,
// rxvt, st and Linux console forms); nothing for a sequence no key sends.
std::optional<uint16_t> keyForSequence(std::string_view sequence, KeyDialect dialect = {});

// The key for one byte below 0x80 other than Esc: printable ASCII with its US-layout scan
// code, Enter, Tab, Backspace (0x7F and 0x08), Ctrl and a letter.
uint16_t keyForByte(uint8_t byte);

// Alt and a letter: 0 and the letter's scan code.
uint16_t altKeyForLetter(char letter);
// Alt and a digit of the top row: 0 and scan codes 0x78 (Alt+1) to 0x81 (Alt+0).
uint16_t altKeyForDigit(char digit);

constexpr uint16_t kEscKey = 0x011B;

}  // namespace host
