// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminfo_colours.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace host {

std::optional<int> terminfoColours(const char* term) {
    if (!term || !*term) return std::nullopt;
    int error = 0;
    // Output to nowhere: only the entry is read, nothing is written.
    if (setupterm(term, -1, &error) != OK) return std::nullopt;
    const int colours = tigetnum(const_cast<char*>("colors"));
    del_curterm(cur_term);
    cur_term = nullptr;
    return colours == -2 ? -1 : colours;
}

}  // namespace host
