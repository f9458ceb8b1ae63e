// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the machine's clock starts: the profile's date and time, or the host's local time.

#include <cstdint>

#include "pc/clock.h"
#include "pc/machine_inside.h"
#include "pc/profile.h"

namespace pc {

struct StartTime {
    Duration timeOfDay;  // since local midnight
    int dayNumber;       // days since 1980-01-01
};

StartTime startTimeOf(const Profile& profile);

}  // namespace pc
