// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The function groups of interrupt 0x10, one file each, called by the dispatcher.

#include "pc/api/dos.h"
#include "pc/machine_inside.h"

namespace pc {

class Machine;

void int10Cursor(Machine& machine, REGS& registers);              // AH = 0x01-0x03
void int10Text(Machine& machine, REGS& registers);                // AH = 0x06-0x0A
void int10Border(Machine& machine, REGS& registers);              // AH = 0x0B
void int10Palette(Machine& machine, REGS& registers);             // AH = 0x10
void int10Fonts(Machine& machine, REGS& registers);               // AH = 0x11
void int10AlternateSelect(Machine& machine, REGS& registers);     // AH = 0x12
void int10DisplayCombination(Machine& machine, REGS& registers);  // AH = 0x1A

}  // namespace pc
