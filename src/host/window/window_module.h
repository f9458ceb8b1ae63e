// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window host as a module of its own, opened only for --window: the one function the
// program finds in it. The module takes the machine, the shared host parts and the C++ runtime
// from the program that opens it, so the two are always of one build.

#include <functional>

#include "host/window/window_options.h"
#include "pc/profile.h"

namespace host {

constexpr const char* kWindowModuleName = "kvxapp-window.so";
constexpr const char* kWindowModuleEntry = "kvxRunInWindow";

// host::runInWindow (run_window.h), as found in the module.
using RunInWindow = int(const pc::Profile& profile, const WindowOptions& options,
                        const std::function<void()>& program);

}  // namespace host
