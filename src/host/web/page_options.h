// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine's options as the page's address gives them: the query parameters carry the
// command line's names and values (?cpu=80486&clock=1991-05-21T09:04:07.02&no-vga), read by
// the command line's table of them (options/machine_options.h), so a bad value reads as the
// command line says it.

#include <string>
#include <string_view>
#include <vector>

#include "pc/profile.h"

namespace host {

struct PageOptions {
    pc::Profile profile;
    // ?virtual-clock: the machine's time moves only by the program's own waits (paced in real
    // time), never while it waits for a key, as in a headless run. What the run writes and
    // shows then depends only on the keys: the tests compare it with the native build.
    bool virtualClock = false;
    std::string error;  // "" when the options are good; else one line, as the command line says
    bool ok() const { return error.empty(); }
};

// `query` is the address's search part, with or without its leading '?'.
PageOptions pageOptions(std::string_view query);

// The command-line arguments the query stands for ("--cpu=80486", "--no-vga"); an unknown
// parameter name is reported in `error`. `virtualClock` is set by ?virtual-clock.
std::vector<std::string> argumentsFromQuery(std::string_view query, std::string* error,
                                            bool* virtualClock = nullptr);

}  // namespace host
