// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437, the PC's character set, as Unicode: what a text cell shows for each code, and
// how the host spells it in UTF-8 (screens, file names).

#include <cstdint>
#include <string>

#include "pc/machine_inside.h"

namespace pc {

// The character a cell shows for `code`: the IBM graphic forms for the control codes 0x01-0x1F
// and 0x7F, blanks for 0x00 and 0xFF (0xFF a no-break space).
char32_t cp437ToUnicode(uint8_t code);

// Appends the UTF-8 form of `c`; a value that is no Unicode scalar (a surrogate, above
// U+10FFFF) appends U+FFFD.
void appendUtf8(std::string& out, char32_t c);

}  // namespace pc
