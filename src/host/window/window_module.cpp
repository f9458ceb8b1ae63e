// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_module.h"

#include <type_traits>

#include "host/window/run_window.h"

extern "C" __attribute__((visibility("default"))) int kvxRunInWindow(
    const pc::Profile& profile, const host::WindowOptions& options,
    const std::function<void()>& program) {
    return host::runInWindow(profile, options, program);
}

// The entry point has the type the program looks it up as.
static_assert(std::is_same_v<decltype(kvxRunInWindow), host::RunInWindow>);
