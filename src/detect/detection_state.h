// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Back to the state at program start for what the detections found (environmentVersions,
// environmentFlags, environmentResult).

void resetDetectionState();
