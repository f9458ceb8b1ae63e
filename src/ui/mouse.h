// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The mouse driver (int 0x33) for the toolkit: the one instance globalMouse, and what the
// toolkit remembers of the mouse (mouseInitialized, mouseLastX/Y).

#include "ui/mouse_class.h"
#include "ui/toolkit_state.h"
