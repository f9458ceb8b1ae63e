// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/program_hooks.h"

#include "ui/primitives.h"

void runStartUpHooks() {
    ui::mouseExitWorkDone = false;  // a new run: globalMouse lives again
    locateScreen();
    installOutOfMemory();
}
