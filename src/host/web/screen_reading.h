// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine's screen as a screen reader should read it: each row's text without the box,
// block and shade characters (a reader would name every one of them), then what is highlighted
// (text on a bar of another background colour, as a menu's current item) and the row the cursor
// stands on (a field's label and what has been typed into it).

#include <string>
#include <vector>

namespace pc {
class Machine;
}

namespace host {

// One line a row, blank rows "", then "Highlighted: ..." when a bar holds text and "At the
// cursor: ..." when the cursor shows.
std::vector<std::string> screenReading(const pc::Machine& machine);

}  // namespace host
