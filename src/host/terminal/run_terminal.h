// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs a program on a machine shown in the real terminal, on the real clock.

#include <functional>
#include <string>

#include "host/terminal/colour_mode.h"
#include "pc/clock.h"
#include "pc/profile.h"

namespace host {

struct TerminalOptions {
    ColourMode colours = ColourMode::Auto;
    bool quiet = false;    // no terminal bell for the PC speaker
    std::string castPath;  // "" none: an asciicast of what the terminal is sent
    // No key for this long ends the run (IdleLimitReached, status 4); 0: no limit.
    pc::Duration idleLimit{0};
};

// True when standard input and output are both a terminal; runInTerminal needs one.
bool terminalAvailable();
// Empty when standard input and output are terminals; else the message that names the one
// (or both) that is not.
std::string terminalMissing();
// Empty when TERM names a terminal that can show a full screen; else why not (unset, dumb).
std::string terminalUnfit(const char* term);

// Returns the exit status: 0 when the program returned, else what ended the run; Refused (2)
// when there is no terminal fit for it; InternalError (70) when an exception escaped the
// program (the terminal is restored before the message is printed).
int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program);

}  // namespace host
