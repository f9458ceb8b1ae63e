// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The video BIOS (int 0x10) and the adapter's power-on state.

#include "pc/api/dos.h"
#include "pc/machine_inside.h"

namespace pc {

class Machine;

// Power-on: the profile's start-up text mode with its default palette and ROM font, screen
// blank, cursor at the top left.
void initialiseVideo(Machine& machine);

// Interrupt 0x10. A function the adapter does not have leaves the registers unchanged.
void videoBios(Machine& machine, REGS& registers);

}  // namespace pc
