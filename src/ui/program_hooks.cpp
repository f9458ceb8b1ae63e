#include "ui/program_hooks.h"

#include "ui/primitives.h"

namespace ui {
extern bool mouseExitWorkDone;
}

void runStartUpHooks() {
    ui::mouseExitWorkDone = false;  // a new run: globalMouse lives again
    locateScreen();
    installOutOfMemory();
}
