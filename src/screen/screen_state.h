// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Back to the state at program start for the screen layer's module-level data (savedPalette,
// vgaMissing).

void resetScreenState();
