// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/screen_state.h"

#include <cstring>

#include "screen/palette_fades.h"
#include "screen/vga_missing.h"

void resetScreenState() {
    std::memset(savedPalette, 0, sizeof savedPalette);
    vgaMissing = 0;
}
