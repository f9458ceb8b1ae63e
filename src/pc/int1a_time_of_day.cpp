// The time-of-day BIOS (int 0x1A, function 0): the tick count and the midnight flag.

#include "pc/interrupt_services.h"
#include "pc/machine.h"

namespace pc {

void timeOfDayBios(Machine& machine, REGS& r) {
    if (r.h.ah != 0x00) return;
    const uint32_t linear = bda::kSegment * 16u + bda::kTickCount;
    const uint32_t ticks = machine.tickCount();
    (void)machine.read8(linear);  // brings the data area, and the midnight flag, up to date
    r.h.al = machine.memory().read8(bda::kSegment * 16u + bda::kMidnightFlag);
    machine.memory().write8(bda::kSegment * 16u + bda::kMidnightFlag, 0);  // reading clears it
    r.x.cx = static_cast<uint16_t>(ticks >> 16);
    r.x.dx = static_cast<uint16_t>(ticks);
}

}  // namespace pc
