#pragma once
// The text screen as a VGA shows it in the current text mode: cells nine dots wide and one
// scan line a glyph line high (720x400 for 80x25 with 16-line characters and for 80x50 with
// 8-line ones), glyphs from the character generator as loaded, colours through the attribute
// palette and the DAC, the cursor in its visible phase and blinking text in its visible phase.

#include "host/common/image.h"

namespace pc {
class Machine;
class Memory;
class Vga;
}  // namespace pc

namespace host {

// Text page 0 at vga.textSegment():0.
Image renderScreen(const pc::Vga& vga, const pc::Memory& memory);
Image renderScreen(const pc::Machine& machine);

}  // namespace host
