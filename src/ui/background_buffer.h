// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The plain allocation behind the windows' saved backgrounds (not the object-creation operator,
// so a shortage does not end the program: the window works without saving).

#include <cstddef>
#include <cstdint>

#include "ui/toolkit_state.h"  // backgroundAllocationsFail

namespace ui {

uint8_t* allocateBackgroundBuffer(std::size_t bytes);  // null when there is no memory
void freeBackgroundBuffer(uint8_t* buffer);

}  // namespace ui
