// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The names of the keys that have no character, as key scripts write them between braces and
// as the window and web hosts name the keys they are given: Enter, Esc, Tab, Backspace, Up,
// Down, Left, Right, Home, End, Ins, Del, PgUp, PgDn, F1 to F12 and Alt+A to Alt+Z (in any case).

#include <cstdint>
#include <string_view>

namespace host::keys {

// The BIOS key word for a name; 0 when there is no such key.
uint16_t forName(std::u32string_view name);
uint16_t forName(std::string_view name);

}  // namespace host::keys
