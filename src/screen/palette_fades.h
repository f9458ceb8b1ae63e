// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole-screen fades to black and back through the VGA colour table, one step a frame.

#include <cstdint>

#include "screen/screen_state.h"  // savedPalette

// Captures all 256 DAC entries into savedPalette.
void savePalette();
// Writes all 256 entries as the saved colours scaled to `level` (0 black - 63 unchanged). Does
// not wait for the retrace.
void setPaletteLevel(uint8_t level);
// 64 steps from the saved colours down to black, each after a retrace and followed by a pause
// of `delayMs` milliseconds. Nothing happens on a machine without a VGA.
void fadeOut(uint8_t delayMs);
// 64 steps from black up to the saved colours, paced as fadeOut.
void fadeIn(uint8_t delayMs);
