// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Linux console (TERM=linux) takes the bright background codes (SGR 100-107) but shows the
// dark colours for them, as it has only eight backgrounds. The frames sent to it say what it
// will show, so that the screen and what the host thinks it drew agree.

#include "host/terminal/term_frame.h"

namespace host {

bool isLinuxConsole(const char* term);

// Every bright background of the 16 colours as the dark one the console shows.
void asLinuxConsoleShows(TermCell& cell);
void asLinuxConsoleShows(TermFrame& frame);

}  // namespace host
