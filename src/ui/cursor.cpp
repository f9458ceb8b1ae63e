// SPDX-License-Identifier: GPL-2.0-or-later
// The hardware cursor's shape through the video BIOS, and the console library's colours.

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "ui/primitives.h"

namespace {

void setCursorShape(uint8_t startLine, uint8_t endLine) {
    pc::REGS registers{};
    registers.h.ah = 0x01;
    registers.h.ch = startLine;  // bit 5 set hides the cursor
    registers.h.cl = endLine;
    pc::int86(0x10, &registers, &registers);
}

}  // namespace

void cursorOff() {
    setCursorShape(0xFF, 0xFF);
}
void cursorOn() {
    setCursorShape(6, 7);
}

void setConsoleColours(int foreground, int background) {
    pc::textcolor(foreground);
    pc::textbackground(background);
}
