// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text as the keys that type it (a paste into the page, the window's text input): each line break
// (CR LF, LF or CR) is Enter, a tab is Tab, a character code page 437 has is its key; anything else
// (other control characters, characters the PC cannot show) is left out, as it could not have been
// typed.

#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

std::vector<uint16_t> keysForText(std::string_view utf8);

}  // namespace host
