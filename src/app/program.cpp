// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/program.h"

#include <cstdlib>

#include "app/main_routine.h"
#include "detect/detection_state.h"
#include "screen/screen_state.h"
#include "ui/program_hooks.h"
#include "ui/toolkit_state.h"

void runProgram() {
    runStartUpHooks();
#if __cpp_exceptions
    // A run that ends early (exit(), or a stop from outside the machine) unwinds through here;
    // the exit-time work still runs.
    try {
        kvxMain();
    } catch (...) {
        runExitHooks();
        throw;
    }
#else
    // Built without exceptions (for DOS), exit() ends the process: the exit list does the work.
    std::atexit(runExitHooks);
    kvxMain();
#endif
    runExitHooks();
}

void resetProgramState() {
    resetToolkitState();
    resetScreenState();
    resetDetectionState();
}
