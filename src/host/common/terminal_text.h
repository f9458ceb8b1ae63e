// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text on its way to a person's terminal: a file's name or an applicant's answer may hold
// control characters (ESC ] 0 ; ... BEL sets the window's title, ESC [ 2 J clears the screen,
// a line feed forges a line). They are shown escaped, as ls -b shows them, never sent raw.

#include <string>
#include <string_view>

namespace host {

// `text` with each control character (C0, DEL, C1) and each byte that is not UTF-8 written as
// \n, \t, \r, \a, \b, \f, \v or \ooo (its bytes in octal), and then a backslash as \\; every
// other character as it is. A text with nothing to escape is given back exactly.
std::string terminalText(std::string_view text);

}  // namespace host
