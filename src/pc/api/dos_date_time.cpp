// SPDX-License-Identifier: GPL-2.0-or-later
// DOS date and time through the DOS call, the same on the emulated PC and on a real one.

#include "pc/api/dos.h"

namespace pc {

DosDate dosGetDate() {
    REGS r{};
    r.h.ah = 0x2A;
    int86(0x21, &r, &r);
    return {r.x.cx, r.h.dh, r.h.dl, r.h.al};
}

DosTime dosGetTime() {
    REGS r{};
    r.h.ah = 0x2C;
    int86(0x21, &r, &r);
    return {r.h.ch, r.h.cl, r.h.dh, r.h.dl};
}

}  // namespace pc
