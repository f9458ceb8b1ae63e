// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs a program on a machine shown in a desktop window, on the real clock.

#include <functional>

#include "host/window/window_options.h"
#include "pc/profile.h"

namespace host {

// Returns the exit status: the program's own once it ended and the window was dismissed; 130
// for Ctrl-C and 129 for closing the window during the run; 2 when no window can be opened.
int runInWindow(const pc::Profile& profile, const WindowOptions& options,
                const std::function<void()>& program);

}  // namespace host
