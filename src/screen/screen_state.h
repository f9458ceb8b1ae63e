// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The screen layer's module-level data, all of it in one value: the state at program start is
// the value-initialised ScreenState, so that a reset is one assignment and a field added here
// cannot be left out of it. The program's code uses the layer's own names, bound here.

#include <cstdint>

struct ScreenState {
    // The colours to fade back to: red, green and blue (0-63) of each DAC entry, as captured
    // by savePalette. All black until then.
    uint8_t savedPalette[256][3] = {};
    // 1 once FontClass's VGA test found no VGA, else 0. The palette fades then do nothing:
    // without a VGA there is no colour table to fade, and the status port may never show a
    // retrace.
    int vgaMissing = 0;
};

extern ScreenState screenState;

inline uint8_t (&savedPalette)[256][3] = screenState.savedPalette;
inline int& vgaMissing = screenState.vgaMissing;

// Back to the state at program start.
void resetScreenState();
