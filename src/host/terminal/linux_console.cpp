// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/linux_console.h"

#include <cstring>

namespace host {

// Recognises the Linux console by its TERM name and folds bright backgrounds to dark ones in
// place.
bool isLinuxConsole(const char* term) {
    return term && (std::strcmp(term, "linux") == 0 || std::strncmp(term, "linux-", 6) == 0);
}

void asLinuxConsoleShows(TermCell& cell) {
    // Clearing bit 3 turns 12 into 4; 0 to 7 stay.
    if (cell.background.kind == TermColour::Kind::Index16) cell.background.value &= 7;
}

void asLinuxConsoleShows(TermFrame& frame) {
    for (TermCell& cell : frame.cells) asLinuxConsoleShows(cell);
}

}  // namespace host
