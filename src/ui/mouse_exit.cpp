// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a MouseClass's life: remove the click handler if registered, then disable (hide
// the pointer, give the driver the null routine even when none was installed).

#include "ui/mouse.h"
#include "ui/program_hooks.h"

namespace {

void releaseDriver(MouseClass& mouse) {
    if (mouse.handlerInstalled == 1) mouse.removeClickHandler();
    mouse.disable();
}

}  // namespace

// globalMouse's static destructor runs at process end, after the machine it talked to has gone,
// so its driver work is done by runExitHooks while the machine still runs, once per run.
MouseClass::~MouseClass() {
    if (this != &globalMouse) releaseDriver(*this);
}

void runExitHooks() {
    if (ui::mouseExitWorkDone) return;
    ui::mouseExitWorkDone = true;
    releaseDriver(globalMouse);
}
