// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The BIOS tick count runs from 0 at midnight to 0x1800AF and starts again from 0. Waits measure
// elapsed ticks with this rule, so a wait that spans midnight ends on time instead of waiting
// for the count to climb back to a value it will never reach before the next midnight.

#include <cstdint>

namespace ui {

constexpr uint32_t kTicksPerDay = 0x1800B0;

// Ticks from `earlier` to `later`, two readings of the count with `later` read after `earlier`:
// a reading below the one before means midnight came in between.
constexpr uint32_t ticksElapsed(uint32_t earlier, uint32_t later) {
    return later >= earlier ? later - earlier : later + kTicksPerDay - earlier;
}

}  // namespace ui
