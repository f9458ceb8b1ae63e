// SPDX-License-Identifier: GPL-2.0-or-later
// The multiplex interrupt (0x2F): the two Windows installation checks.

#include "pc/interrupt_services.h"
#include "pc/machine.h"

namespace pc {

void multiplexServices(Machine& machine, REGS& r) {
    const Profile& p = machine.profile();
    if (r.x.ax == 0x4680 && p.windows == WindowsMode::Standard) {
        r.x.ax = 0;  // Windows in standard (or real) mode is running
    } else if (r.x.ax == 0x1600 && p.windows == WindowsMode::Enhanced) {
        r.h.al = p.windowsVersion.major;
        r.h.ah = p.windowsVersion.minor;
    }
    // Anything else is not installed: the call comes back unchanged.
}

}  // namespace pc
