// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Code page 437, the PC's character set, and Unicode. The control codes 0x01-0x1F and 0x7F show
// the graphic forms the PC's character generator draws for them (a smiley, card suits, arrows,
// a house), as a VGA screen does; 0x00 and 0xFF show as blanks.

#include <cstdint>
#include <optional>

#include "pc/code_page_437.h"

namespace host {

using pc::cp437ToUnicode;

// What a person sees in a text cell: the code's character, with 0x00 and 0xFF (the no-break
// space) plain blanks, as a screen shows them.
inline char32_t cellCharacter(uint8_t code) {
    return code == 0x00 || code == 0xFF ? U' ' : cp437ToUnicode(code);
}

// The code that shows `c`, when code page 437 has it. Plain ASCII maps to itself; the graphic
// forms of the control codes map to those codes; a no-break space maps to 0xFF. Control
// characters (U+0000-U+001F, U+007F) have no code: they are not something a cell shows.
std::optional<uint8_t> unicodeToCp437(char32_t c);

}  // namespace host
