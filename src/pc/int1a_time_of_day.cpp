// SPDX-License-Identifier: GPL-2.0-or-later
// The time-of-day BIOS (int 0x1A, function 0): the tick count and the midnight flag.

#include "pc/interrupt_services.h"
#include "pc/machine.h"

namespace pc {

void timeOfDayBios(Machine& machine, REGS& r) {
    if (r.h.ah != 0x00) return;
    // The count as the data area holds it, and a polling point like it: a loop on this call
    // sleeps until the next tick. The read brings the midnight flag up to date as well.
    const uint32_t ticks = machine.read32({bda::kSegment, bda::kTickCount});
    r.h.al = machine.memory().read8(bda::kMidnightLinear);
    machine.memory().write8(bda::kMidnightLinear, 0);  // reading clears it
    r.x.cx = static_cast<uint16_t>(ticks >> 16);
    r.x.dx = static_cast<uint16_t>(ticks);
}

}  // namespace pc
