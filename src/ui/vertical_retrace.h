// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Waits on the VGA input status register (port 0x3DA, bit 3 set during the vertical retrace),
// so that screen changes land between two displayed frames. A wait gives up when the bit has
// not changed for two BIOS ticks (an adapter without a retrace signal, or mode 7, where nobody
// answers at 0x3DA), so no machine hangs in it.

namespace ui {

// Polls until bit 3 reads as `inRetrace`. False when it gave up.
bool waitForRetraceBit(bool inRetrace);

void waitForRetraceInProgress();  // returns once a retrace is in progress
void waitForRetraceEnd();         // returns once no retrace is in progress

}  // namespace ui
