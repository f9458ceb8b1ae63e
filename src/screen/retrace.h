// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Synchronisation with the vertical retrace through the input status port 0x3DA.

// Returns at the start of a vertical retrace: a retrace already in progress is let go by first.
// Gives up when the status port stops changing (an adapter without a retrace signal).
void waitForRetrace();
