// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Synchronisation with the vertical retrace through the input status port 0x3DA.

// Returns at the start of a vertical retrace: a retrace already in progress is let go by first.
// False when it gave up because the status port stopped changing (an adapter without a
// retrace signal): the fades then stop waiting on it.
bool waitForNextRetraceStart();
