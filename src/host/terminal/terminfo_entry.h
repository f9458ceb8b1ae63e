// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal's terminfo entry says (ncurses' own reading of it): how many colours it
// has, and its line-drawing set.

#include <optional>
#include <string>

namespace host {

// terminfo's `colors` for `term`: -1 where the entry has none (a monochrome terminal); nothing
// where there is no entry for it.
std::optional<int> terminfoColours(const char* term);

// The line-drawing set: acsc (pairs of the VT100 name and the terminal's character), and the
// sequences that switch to it and back (smacs, rmacs); empty where the entry has none.
struct LineDrawingSet {
    std::string acsc, smacs, rmacs;
};
LineDrawingSet terminfoLineDrawing(const char* term);

}  // namespace host
