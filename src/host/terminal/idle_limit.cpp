// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/idle_limit.h"

#include <chrono>

namespace host {

std::string describeIdleLimit(pc::Duration limit) {
    // Fractions of a second are cut off, not rounded.
    const long seconds =
        static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(limit).count());
    auto counted = [](long n, const char* unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    // Takes the largest unit that divides evenly: 3600 gives "1 hour", 5400 gives "90 minutes", 90
    // gives "90 seconds" and 0 gives "0 seconds".
    if (seconds >= 3600 && seconds % 3600 == 0) return counted(seconds / 3600, "hour");
    if (seconds >= 60 && seconds % 60 == 0) return counted(seconds / 60, "minute");
    return counted(seconds, "second");
}

// Carries the TimeLimit status along with the message.
IdleLimitReached::IdleLimitReached(pc::Duration limit)
    : pc::RunStopped(pc::ExitStatus::TimeLimit,
                     "no key for " + describeIdleLimit(limit) +
                         ": the session has ended, and nothing was written") {}

}  // namespace host
