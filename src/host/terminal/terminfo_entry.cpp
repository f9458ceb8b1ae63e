// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminfo_entry.h"

#include <curses.h>
#include <term.h>

namespace host {
namespace {

// Reads the entry of `term` for `read`; false where there is none. Nothing is written: the
// output is nowhere.
template <typename Read>
bool withEntry(const char* term, Read read) {
    if (!term || !*term) return false;
    int error = 0;
    if (setupterm(term, -1, &error) != OK) return false;
    read();
    del_curterm(cur_term);
    cur_term = nullptr;
    return true;
}

std::string stringCapability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

}  // namespace

std::optional<int> terminfoColours(const char* term) {
    int colours = -1;
    if (!withEntry(term, [&] { colours = tigetnum(const_cast<char*>("colors")); }))
        return std::nullopt;
    return colours == -2 ? -1 : colours;
}

LineDrawingSet terminfoLineDrawing(const char* term) {
    LineDrawingSet set;
    withEntry(term, [&] {
        set = {stringCapability("acsc"), stringCapability("smacs"), stringCapability("rmacs")};
    });
    return set;
}

}  // namespace host
