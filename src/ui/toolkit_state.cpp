// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/toolkit_state.h"

#include <cstring>
#include <new>

#include "ui/background_buffer.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/program_hooks.h"
#include "ui/window.h"

void resetToolkitState() {
    screenBase = pc::MK_FP(0xB000, 0);
    globalMouse.visible = globalMouse.x = globalMouse.y = 0;
    globalMouse.regAx = globalMouse.regBx = globalMouse.regCx = globalMouse.regDx = 0;
    globalMouse.buttons = globalMouse.disabled = 0;
    globalMouse.handlerInstalled = globalMouse.handlerMask = 0;
    globalMouse.pressTime = globalMouse.previousPressTime = 0;
    globalMouse.doubleClick = 0;
    mouseInitialized = 0;
    mouseLastX = mouseLastY = 0;
    std::memset(boxChars, 0, sizeof boxChars);
    ui::mouseExitWorkDone = false;
    ui::backgroundAllocationsFail = false;
    std::set_new_handler(nullptr);
}
