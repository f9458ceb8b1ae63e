#include "app/program.h"

#include "app/main_routine.h"
#include "detect/detection_state.h"
#include "screen/screen_state.h"
#include "ui/program_hooks.h"
#include "ui/toolkit_state.h"

void runProgram() {
    runStartUpHooks();
    try {
        kvxMain();
    } catch (...) {
        // exit() still runs the exit-time work.
        runExitHooks();
        throw;
    }
    runExitHooks();
}

void resetProgramState() {
    resetToolkitState();
    resetScreenState();
    resetDetectionState();
}
