// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opens the window host's module for a --window run. A terminal or headless run never does, so
// it maps no window-system, audio or GL library and starts as fast as the terminal allows.

#include <functional>

#include "host/window/window_options.h"
#include "pc/profile.h"

namespace cli {

// Runs the program in a window, as host::runInWindow; 2 with a message when the module is
// missing or cannot be loaded.
int runWindowModule(const pc::Profile& profile, const host::WindowOptions& options,
                    const std::function<void()>& program);

}  // namespace cli
