// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/retrace.h"

#include "ui/vertical_retrace.h"

// Waits for the bit to clear, then to set; && skips the second wait if the first fails.
bool waitForNextRetraceStart() {
    return ui::waitForRetraceBit(false) && ui::waitForRetraceBit(true);
}
