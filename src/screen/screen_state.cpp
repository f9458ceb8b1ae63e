// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/screen_state.h"

// Defines the layer's single state object and resets it by assigning in place, so references into
// it stay bound.
ScreenState screenState;

void resetScreenState() {
    screenState = ScreenState{};
}
