// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Back to the state at program start for the toolkit's module-level data (screenBase,
// globalMouse, mouseInitialized, mouseLastX/Y, boxChars, the new-handler, the exit work done).
// Each test builds a fresh machine and calls this first.

void resetToolkitState();
