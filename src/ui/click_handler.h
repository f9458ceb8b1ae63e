#pragma once
// The left-button press routine. The program is native code and has no machine address of its
// own, so the driver is given kClickHandlerAddress to stand for clickHandler: a fixed far
// address in the area where DOS would have loaded the program, below the memory that farmalloc
// hands out (segment 0x1000 on). Nothing in the emulated driver runs it; whoever stands in for
// a press (a test) calls clickHandler() directly.

#include "pc/far_address.h"

inline constexpr pc::FarAddress kClickHandlerAddress{0x0F00, 0x0100};
