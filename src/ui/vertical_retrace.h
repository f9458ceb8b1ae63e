// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Waits on the VGA input status register (port 0x3DA, bit 3 set during the vertical retrace),
// so that screen changes land between two displayed frames.

namespace ui {

void waitForRetrace();     // returns once a retrace is in progress
void waitForRetraceEnd();  // returns once no retrace is in progress

}  // namespace ui
