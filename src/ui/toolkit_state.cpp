// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/toolkit_state.h"

#include <new>

ToolkitState toolkitState;

void resetToolkitState() {
    // Made again in place rather than assigned from a temporary: a MouseClass that ends does
    // the driver's exit work on the machine, which only globalMouse skips.
    toolkitState.~ToolkitState();
    new (&toolkitState) ToolkitState();
    std::set_new_handler(nullptr);
}
