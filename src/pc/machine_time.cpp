// SPDX-License-Identifier: GPL-2.0-or-later
// Machine state that follows from the clock: the vertical retrace, the BIOS tick count and the
// calendar, and the tick count's polling point (the retrace's is the input status port's).

#include "pc/calendar.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr int64_t kNsPerDay = 86'400'000'000'000;
constexpr int64_t kPitHz = 1'193'182;
constexpr int64_t kNsPerTickDivisor = 65'536'000'000'000;  // 65536 * 1e9

__extension__ typedef unsigned __int128 Wide;  // ns * 1193182 does not fit 64 bits

uint32_t ticksAt(int64_t nsSinceMidnight) {
    const auto ticks =
        static_cast<uint32_t>(static_cast<Wide>(nsSinceMidnight) * kPitHz / kNsPerTickDivisor);
    // The last fraction of a tick before midnight still shows the day's last count; the count
    // wraps to 0 exactly at midnight.
    return ticks < kTicksPerDay ? ticks : kTicksPerDay - 1;
}

// The first nanosecond since midnight at which the count shows `tick`.
int64_t startOfTick(uint32_t tick) {
    const Wide scaled = static_cast<Wide>(tick) * kNsPerTickDivisor;
    return static_cast<int64_t>((scaled + kPitHz - 1) / kPitHz);
}

}  // namespace

bool Machine::inVerticalRetrace() const {
    return frames_.inRetrace(now());
}

Duration Machine::nextRetraceEdge() const {
    return frames_.nextRetraceEdge(now());
}

void Machine::startFrameForKey() {
    frames_.startFrameAt(now());
    inputStatus_.keyEndedWait();
}

uint32_t Machine::tickCount() const {
    const int64_t total = (startTimeOfDay_ + now()).count();
    return ticksAt(total % kNsPerDay);
}

Duration Machine::nextTick() const {
    const int64_t total = (startTimeOfDay_ + now()).count();
    const int64_t sinceMidnight = total % kNsPerDay;
    const uint32_t tick = ticksAt(sinceMidnight);
    const int64_t next = tick + 1 < kTicksPerDay ? startOfTick(tick + 1) : kNsPerDay;
    return now() + Duration(next - sinceMidnight);
}

LocalDateTime Machine::localTime() const {
    const int64_t total = (startTimeOfDay_ + now()).count();
    const CivilDate date = civilDate(startDayNumber_ + total / kNsPerDay);
    int64_t ns = total % kNsPerDay;
    LocalDateTime t;
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(ns / 3'600'000'000'000);
    ns %= 3'600'000'000'000;
    t.minute = static_cast<int>(ns / 60'000'000'000);
    ns %= 60'000'000'000;
    t.second = static_cast<int>(ns / 1'000'000'000);
    ns %= 1'000'000'000;
    t.hundredths = static_cast<int>(ns / 10'000'000);
    return t;
}

bool Machine::setDate(int year, int month, int day) {
    // DOS accepts 1980 to 2099.
    if (year < 1980 || year > 2099 || !isValidDate(year, month, day)) return false;
    const int64_t daysSinceStart = (startTimeOfDay_ + now()).count() / kNsPerDay;
    startDayNumber_ = static_cast<int>(dayNumber(year, month, day) - daysSinceStart);
    return true;
}

void Machine::refreshTickCount() {
    const int64_t day = (startTimeOfDay_ + now()).count() / kNsPerDay;
    if (day > bdaDay_) {
        memory_.write8(bda::kMidnightLinear,
                       1);  // the day rolled over since the count was last seen
        bdaDay_ = day;
    }
    const uint32_t ticks = tickCount();
    for (int i = 0; i < 4; ++i) {
        memory_.write8(bda::kTickCountLinear + i, static_cast<uint8_t>(ticks >> (8 * i)));
    }
}

uint32_t Machine::readTickCount(uint32_t mask) {
    if (profile_.busTimed) {
        // A loop that reads nothing but the count still has to see time pass.
        passBusCycle();
    }
    uint32_t ticks = tickCount();
    if (!profile_.busTimed && ((ticks ^ lastTickRead_) & mask) == 0) {
        // Polled again within the same tick: nothing can change before the next one.
        idle(nextTick(), WaitReason::Time);
        ticks = tickCount();
    }
    // Only the bytes read count as seen: reading the count byte by byte does not wait between
    // its bytes, reading the same byte again does.
    lastTickRead_ = (lastTickRead_ & ~mask) | (ticks & mask);
    refreshTickCount();
    return ticks & mask;
}

}  // namespace pc
