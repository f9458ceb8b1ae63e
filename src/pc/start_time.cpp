// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/start_time.h"

#include <algorithm>
#include <ctime>

#include "pc/calendar.h"

namespace pc {
namespace {

// Turns the profile's date and time, or the host's clock when the profile has none, into a time
// since midnight and a day number, after forcing each field into range.
LocalDateTime hostLocalTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    // tm counts years from 1900 and months from 0, and a leap second can give 60 seconds, held
    // here at 59.
    return {local.tm_year + 1900,
            local.tm_mon + 1,
            local.tm_mday,
            local.tm_hour,
            local.tm_min,
            std::min(local.tm_sec, 59),
            static_cast<int>(ts.tv_nsec / 10'000'000)};
}

}  // namespace

StartTime startTimeOf(const Profile& profile) {
    LocalDateTime t = profile.startTime ? *profile.startTime : hostLocalTime();
    // A nonsensical start date or time is pulled into range rather than trusted.
    t.year = std::clamp(t.year, 1980, 2099);
    t.month = std::clamp(t.month, 1, 12);
    // Needs the month in range first. The loop then steps back to a day the month has: 31 April
    // becomes 30 April.
    t.day = std::clamp(t.day, 1, 31);
    while (!isValidDate(t.year, t.month, t.day)) --t.day;
    t.hour = std::clamp(t.hour, 0, 23);
    t.minute = std::clamp(t.minute, 0, 59);
    t.second = std::clamp(t.second, 0, 59);
    t.hundredths = std::clamp(t.hundredths, 0, 99);
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds, std::chrono::milliseconds;
    const Duration timeOfDay =
        hours(t.hour) + minutes(t.minute) + seconds(t.second) + milliseconds(t.hundredths * 10);
    return {timeOfDay, static_cast<int>(dayNumber(t.year, t.month, t.day))};
}

}  // namespace pc
