// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The test mode's /TIMES=FILE: how many BIOS ticks each palette fade took on this PC, seen
// from the port writes. A fade rewrites the whole colour table 64 times, each time from entry 0
// on (0 to port 0x3C8); its first rewrite is all black for a fade in and the saved colours for
// a fade out, which the table shows when the second begins. Nothing else writes the table
// through the ports.

#include <cstdint>

namespace dos {

// From now on, every write of the colour table's write index is looked at.
void startFadeTimes();

// Writes a line for each fade that ran its 64 steps: "fade-out TICKS at COUNT" or "fade-in
// TICKS at COUNT", the ticks from its first step to its last and the BIOS count at its first.
void writeFadeTimes(int handle);

}  // namespace dos
