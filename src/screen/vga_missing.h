// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether the program found that the machine has no VGA: vgaMissing, of the screen layer's
// state.

#include "screen/screen_state.h"
