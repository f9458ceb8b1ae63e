// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How many colours the terminal's terminfo entry says it has (ncurses' own reading of it).

#include <optional>

namespace host {

// terminfo's `colors` for `term`: -1 where the entry has none (a monochrome terminal); nothing
// where there is no entry for it.
std::optional<int> terminfoColours(const char* term);

}  // namespace host
