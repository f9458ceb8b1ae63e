#pragma once
// Runs a program on a machine shown in the real terminal, on the real clock.

#include <functional>

#include "host/terminal/colour_mode.h"
#include "pc/profile.h"

namespace host {

struct TerminalOptions {
    ColourMode colours = ColourMode::Auto;
    bool quiet = false;  // no terminal bell for the PC speaker
};

// True when standard input and output are both a terminal; runInTerminal needs one.
bool terminalAvailable();

// Returns the exit status: 0 when the program returned, else what ended the run.
int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program);

}  // namespace host
