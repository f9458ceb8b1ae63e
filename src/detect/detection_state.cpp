// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/detection_state.h"

// The reset assigns in place, so references bound to its fields stay valid.
DetectionState detectionState;

void resetDetectionState() {
    detectionState = DetectionState{};
}
