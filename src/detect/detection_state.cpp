// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/detection_state.h"

#include <algorithm>
#include <iterator>

#include "detect/environment_detection.h"

void resetDetectionState() {
    std::fill(std::begin(environmentVersions), std::end(environmentVersions),
              EnvironmentVersion{0, 0});
    environmentFlags = 0;
    environmentResult = 0;
}
