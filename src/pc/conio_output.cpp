// SPDX-License-Identifier: GPL-2.0-or-later
// Console output: formatted text at the cursor in the current attribute, wrapping and scrolling
// inside the console window.

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "pc/api/conio.h"
#include "pc/console_cursor.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

// Characters from cprintf and putch pass one at a time through putConsoleCharacter, which reads
// the cursor afresh, writes a cell or moves, and stores the cursor again, so no position is kept
// here between calls. The attribute and the window bounds come from the machine's ConsoleState;
// the colour functions change the attribute there and later writes pick it up. Window bounds are
// 1-based and inclusive, so they go to scrollText less one.
void scrollWindowUp(Machine& machine) {
    const ConsoleState& console = machine.console();
    scrollText(machine, console.winLeft - 1, console.winTop - 1, console.winRight - 1,
               console.winBottom - 1, 1, console.attribute, true);
}

void putConsoleCharacter(Machine& machine, uint8_t c) {
    const ConsoleState& console = machine.console();
    ConsoleCursor at = consoleCursor(machine);
    switch (c) {
        case '\a':
            beep(machine);
            return;
        case '\b':
            // Backspace stops at the window's left edge and erases nothing; it never climbs to the
            // row above.
            if (at.column > console.winLeft) --at.column;
            break;
        case '\r':
            at.column = console.winLeft;
            break;
        case '\n':  // a bare line feed: the column stays
            ++at.row;
            break;
        default:
            if (at.column > console.winRight) {  // the cursor was left beyond the window
                at.column = console.winLeft;
                if (++at.row > console.winBottom) {
                    scrollWindowUp(machine);
                    at.row = console.winBottom;
                }
            }
            writeConsoleCell(machine, at.column, at.row, c, console.attribute);
            // The wrap comes as soon as the last column is filled, not with the next character: in
            // a window of columns 1-80, a character at column 80 leaves the cursor at column 1 of
            // the next row, and on the bottom row that scrolls at once.
            if (++at.column > console.winRight) {
                at.column = console.winLeft;
                ++at.row;
            }
            break;
    }
    // Reached after a line feed or a wrap: one scroll, then the bottom row, however far below the
    // window the row was.
    if (at.row > console.winBottom) {
        scrollWindowUp(machine);
        at.row = console.winBottom;
    }
    moveConsoleCursor(machine, at.column, at.row);
}

}  // namespace

int cprintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // Measuring the text uses up an argument list, so it gets the copy and the original stays
    // fresh for the real formatting.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(arguments);
        return 0;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);

    Machine& machine = pc::machine();
    for (int i = 0; i < length; ++i) putConsoleCharacter(machine, static_cast<uint8_t>(text[i]));
    return length;
}

int putch(int c) {
    putConsoleCharacter(machine(), static_cast<uint8_t>(c));
    return c & 0xFF;
}

void textcolor(int colour) {
    uint8_t& attribute = machine().console().attribute;
    // Bits 4-6 stay, the rest comes from the colour: attribute 0x17 with colour 0x8E gives 0x9E.
    attribute = static_cast<uint8_t>((attribute & 0x70) | (colour & 0x8F));
}

void textbackground(int colour) {
    uint8_t& attribute = machine().console().attribute;
    // Only three bits of the colour count, so 9 acts as 1; attribute 0x1E with colour 4 gives
    // 0x4E.
    attribute = static_cast<uint8_t>((attribute & 0x8F) | ((colour & 7) << 4));
}

void textattr(int attribute) {
    machine().console().attribute = static_cast<uint8_t>(attribute);
}

void clrscr() {
    Machine& machine = pc::machine();
    const ConsoleState& console = machine.console();
    scrollText(machine, console.winLeft - 1, console.winTop - 1, console.winRight - 1,
               console.winBottom - 1, 0, console.attribute, true);
    moveConsoleCursor(machine, console.winLeft, console.winTop);
}

void clreol() {
    Machine& machine = pc::machine();
    const ConsoleState& console = machine.console();
    const ConsoleCursor at = consoleCursor(machine);
    // The cursor stays where it is, and one already right of the window clears nothing.
    for (int column = at.column; column <= console.winRight; ++column)
        writeConsoleCell(machine, column, at.row, ' ', console.attribute);
}

}  // namespace pc
