// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What runs around the main routine, for the program's runner.
//
// runStartUpHooks: globalMouse is already constructed (a static object whose constructor does
// nothing), then locateScreen chooses screenBase and installOutOfMemory installs the handler for
// a failed object creation.
//
// runExitHooks: the destructor's work of globalMouse (remove the click handler if registered,
// then disable: hide the pointer, give the driver the null routine), done on the current machine
// after the main routine returns. The real static destructor runs at process end, when no
// machine is left, and skips that work once runExitHooks has done it, so it happens once.

void runStartUpHooks();
void runExitHooks();

#include "ui/toolkit_state.h"  // ui::mouseExitWorkDone
