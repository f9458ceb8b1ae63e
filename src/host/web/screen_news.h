// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a screen reader is told when the screen changes: one announcement for one change, so
// that a typed letter is read once (the field being typed into, not also its row), an open
// menu's move is its new role (not the rows its box covers), and a refused key is said.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The announcement for the change from `before` to `after` (both as screenReading gives them):
// "" when nothing worth saying changed. A menu's highlighted item, else the cursor's line with
// any other rows that changed, else the rows that changed, one a line.
std::string screenNews(const std::vector<std::string>& before,
                       const std::vector<std::string>& after);

// What is said when the program refused `pcKey` (it beeped): "Not accepted: the letter x".
std::string refusalNews(uint16_t pcKey, bool pasted);

}  // namespace host
