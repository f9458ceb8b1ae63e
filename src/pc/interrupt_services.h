// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The interrupt services the machine answers itself, one file each (int 0x10 is video_bios.h).

#include "pc/api/dos.h"
#include "pc/machine_inside.h"

namespace pc {

class Machine;

void dosServices(Machine& machine, REGS& registers);        // int 0x21
void multiplexServices(Machine& machine, REGS& registers);  // int 0x2F
void mouseDriver(Machine& machine, REGS& registers);        // int 0x33
void keyboardBios(Machine& machine, REGS& registers);       // int 0x16
void timeOfDayBios(Machine& machine, REGS& registers);      // int 0x1A

}  // namespace pc
