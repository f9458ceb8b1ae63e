#include "app/program.h"

#include "app/main_routine.h"
#include "ui/program_hooks.h"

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
