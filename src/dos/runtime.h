// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DOS runtime's own parts, shared between its files: the memory map of the .COM, the
// software interrupt, the exit list and the console's hook on mode changes.

#include <cstddef>
#include <cstdint>

#include "pc/api/dos.h"

extern "C" {
void kvxInterrupt(uint32_t number, pc::REGS* registers);  // registers in and out
[[noreturn]] void kvxDosExit(int status);                 // the exit list, then INT 21h 4Ch
}

namespace dos {

// The stack takes the top of the segment; the heap ends below it.
constexpr uintptr_t kStackTop = 0xFFFC;
constexpr uintptr_t kStackBytes = 0x2A00;  // the main routine's frame alone is 5.6 KB
constexpr uintptr_t kHeapEnd = kStackTop - kStackBytes;

uint16_t programSegment();  // CS = DS = ES = SS
size_t heapHighWater();     // the most bytes in use at once, block headers included

// The BIOS tick count (0040:006C, read whole), and the ticks from one reading of it to a later
// one, also across midnight, where the BIOS puts it back to 0.
uint32_t biosTicks();
uint32_t ticksBetween(uint32_t earlier, uint32_t later);

// The stack's unused part is painted at the start, so that its deepest use can be read later.
void paintStack();
size_t stackHighWater();

// The BIOS reset the text geometry (a mode set, a font load): the console window is the whole
// screen again, as after the emulated BIOS's mode set.
void consoleGeometryReset();

// When set, called before each write of the colour table's write index, port 0x3C8 (the test
// mode's fade times). Every other port write costs one comparison more, no call.
extern void (*dacWriteIndexWatch)(uint8_t index);

// Work done however the run ends (the test mode's screen dump): after what the program put on
// the exit list from here on, before the static destructors.
void setFinalWork(void (*work)());

}  // namespace dos
