// SPDX-License-Identifier: GPL-2.0-or-later
// The console library on a real PC: output at the BIOS cursor straight into text memory, with
// the window, wrap and scroll rules of the emulated PC's console; keys through INT 16h.

#include "pc/api/conio.h"

#include <cstdarg>
#include <cstdio>

#include "dos/runtime.h"
#include "dos/test_mode.h"
#include "pc/api/console_rules.h"
#include "pc/api/dos.h"

namespace pc {
namespace {

// Keeps a text window on the PC's screen and carries out console calls by writing character and
// attribute pairs into text memory and asking the BIOS for cursor moves, bell and keys. The shared
// console object holds the window, the attribute and a half-delivered extended key, while the
// cursor and screen size are read afresh from the BIOS data area. Printed characters go through
// putConsoleCharacter, where consoleStep decides on wrapping, scrolling and the cursor and the
// code here performs it. Calls that need the object get it from state, which sets the window to
// the full screen on first use.
struct Console {
    bool started = false;
    int winLeft, winTop, winRight, winBottom;  // screen coordinates, 1-based
    uint8_t attribute = 0x07;
    // -1 means none; otherwise the second half of an extended key, which the next getch returns.
    int pendingScanCode = -1;
} console;

struct Geometry {
    int columns, rows;
    uint16_t segment;
};

// Read at each call, so a mode change is seen at once. Columns are held to 1 to 255, and mode 7,
// the monochrome one, has its text memory at segment 0xB000.
Geometry geometry() {
    const int columns = peek(0x40, 0x4A);
    return {columns < 1     ? 1
            : columns > 255 ? 255
                            : columns,
            peekb(0x40, 0x84) + 1, static_cast<uint16_t>(peekb(0x40, 0x49) == 7 ? 0xB000 : 0xB800)};
}

Console& state() {
    if (!console.started) {
        console.started = true;
        dos::consoleGeometryReset();
    }
    return console;
}

uint16_t cellOffset(const Geometry& g, int column, int row) {  // 1-based, page 0
    // Two bytes a cell: with 80 columns, column 3 of row 2 is at (80 + 3 - 1) * 2 = 164.
    return static_cast<uint16_t>(((row - 1) * g.columns + column - 1) * 2);
}

void writeCell(int column, int row, uint8_t character, uint8_t attribute) {
    const Geometry g = geometry();
    const uint16_t at = cellOffset(g, column, row);
    pokeb(g.segment, at, character);
    pokeb(g.segment, static_cast<uint16_t>(at + 1), attribute);
}

ConsoleWindow windowOf(const Console& c) {
    return {c.winLeft, c.winTop, c.winRight, c.winBottom};
}
ConsolePosition cursor() {
    return {peekb(0x40, 0x50) + 1, peekb(0x40, 0x51) + 1};
}
// The zeroed registers leave BH at 0, which selects page 0, the page whose position cursor reads.
void moveCursor(int column, int row) {
    REGS r{};
    r.h.ah = 0x02;
    r.h.dl = static_cast<uint8_t>(column - 1);
    r.h.dh = static_cast<uint8_t>(row - 1);
    int86(0x10, &r, &r);
}

// The window's rectangle moves up by `lines` (0: cleared), new lines blank in the attribute.
void scrollWindowUp(const Console& c, int lines) {
    const Geometry g = geometry();
    // The window may have been set in a larger mode, so its edges are cut to the present screen.
    const int right = c.winRight < g.columns ? c.winRight : g.columns;
    const int bottom = c.winBottom < g.rows ? c.winBottom : g.rows;
    const int height = bottom - c.winTop + 1;
    // Zero becomes the full height, so no row has a source row left and the whole window is
    // blanked.
    if (lines <= 0 || lines > height) lines = height;
    // Top to bottom, because each row is copied from one further down that must not be overwritten
    // yet: for rows 1 to 25 and one line, row 1 takes row 2 and row 25 is blanked.
    for (int row = c.winTop; row <= bottom; ++row) {
        for (int column = c.winLeft; column <= right; ++column) {
            const uint16_t to = cellOffset(g, column, row);
            if (row + lines <= bottom) {
                const uint16_t from = cellOffset(g, column, row + lines);
                poke(g.segment, to, peek(g.segment, from));
            } else {
                poke(g.segment, to, static_cast<uint16_t>(c.attribute << 8 | ' '));
            }
        }
    }
}

void beep() {
    REGS r{};
    r.x.ax = 0x0E07;  // the BIOS teletype sounds the bell and leaves the cursor
    int86(0x10, &r, &r);
}

void putConsoleCharacter(uint8_t ch) {
    const Console& c = state();
    const ConsoleStep step = consoleStep(windowOf(c), cursor(), ch);
    // A bell ends the step with cells and cursor untouched. Otherwise the order below matters, as
    // a scroll may be due before the character is written or after it.
    if (step.beep) return beep();
    if (step.scrollBefore) scrollWindowUp(c, 1);
    if (step.writesCell) writeCell(step.cell.column, step.cell.row, ch, c.attribute);
    if (step.scrollAfter) scrollWindowUp(c, 1);
    moveCursor(step.cursor.column, step.cursor.row);
}

bool onScreen(int left, int top, int right, int bottom) {
    const Geometry g = geometry();
    return left >= 1 && left <= right && right <= g.columns && top >= 1 && top <= bottom &&
           bottom <= g.rows;
}

}  // namespace

int cprintf(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length < 0) return 0;
    // vsnprintf returns the length the whole text would have had, so longer text is cut to the 255
    // characters that fit.
    if (length >= static_cast<int>(sizeof text)) length = sizeof text - 1;
    for (int i = 0; i < length; ++i) putConsoleCharacter(static_cast<uint8_t>(text[i]));
    return length;
}

int putch(int c) {
    putConsoleCharacter(static_cast<uint8_t>(c));
    return c & 0xFF;
}

void textcolor(int colour) {
    uint8_t& attribute = state().attribute;
    // Keeps background bits 4 to 6 and replaces the colour and blink bit 7: 0x17 with colour 14
    // gives 0x1E.
    attribute = static_cast<uint8_t>((attribute & 0x70) | (colour & 0x8F));
}
void textbackground(int colour) {
    uint8_t& attribute = state().attribute;
    // Masked to 0 to 7 so that the colour cannot reach the blink bit: 0x07 with colour 1 gives
    // 0x17.
    attribute = static_cast<uint8_t>((attribute & 0x8F) | ((colour & 7) << 4));
}
void textattr(int attribute) {
    state().attribute = static_cast<uint8_t>(attribute);
}

void clrscr() {
    const Console& c = state();
    scrollWindowUp(c, 0);
    moveCursor(c.winLeft, c.winTop);
}

void clreol() {
    const Console& c = state();
    const ConsolePosition at = cursor();
    for (int column = at.column; column <= c.winRight; ++column)
        writeCell(column, at.row, ' ', c.attribute);
}

void window(int left, int top, int right, int bottom) {
    // A rectangle not wholly on the screen is ignored; the old window and the cursor stay.
    if (!onScreen(left, top, right, bottom)) return;
    Console& c = state();
    c.winLeft = left;
    c.winTop = top;
    c.winRight = right;
    c.winBottom = bottom;
    moveCursor(left, top);
}

void gotoxy(int column, int row) {
    const Console& c = state();
    // Arguments count from the window's corner: with winLeft 10, column 1 is screen column 10. A
    // target outside the window leaves the cursor where it is.
    const int x = c.winLeft + column - 1;
    const int y = c.winTop + row - 1;
    if (column < 1 || row < 1 || x > c.winRight || y > c.winBottom) return;
    moveCursor(x, y);
}

int wherex() {
    return cursor().column - state().winLeft + 1;
}
int wherey() {
    return cursor().row - state().winTop + 1;
}

void gettextinfo(text_info* info) {
    if (!info) return;
    const Console& c = state();
    const Geometry g = geometry();
    *info =
        consoleTextInfo(windowOf(c), c.attribute, cursor(), peekb(0x40, 0x49), g.columns, g.rows);
}

int gettext(int left, int top, int right, int bottom, void* destination) {
    // Coordinates are the screen's, not the window's. The buffer needs two bytes a cell, so 4000
    // for 80 by 25.
    if (!destination || !onScreen(left, top, right, bottom)) return 0;
    const Geometry g = geometry();
    auto* out = static_cast<uint8_t*>(destination);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const uint16_t at = cellOffset(g, column, row);
            *out++ = peekb(g.segment, at);
            *out++ = peekb(g.segment, static_cast<uint16_t>(at + 1));
        }
    }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* source) {
    if (!source || !onScreen(left, top, right, bottom)) return 0;
    const Geometry g = geometry();
    const auto* in = static_cast<const uint8_t*>(source);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const uint16_t at = cellOffset(g, column, row);
            // Same layout as gettext fills: character, then attribute, row by row.
            pokeb(g.segment, at, *in++);
            pokeb(g.segment, static_cast<uint16_t>(at + 1), *in++);
        }
    }
    return 1;
}

int kbhit() {
    // A waiting scan code counts as a key, so a caller that polls first still fetches the second
    // half.
    if (state().pendingScanCode >= 0) return 1;
    dos::typeAhead();
    REGS r{};
    // Function 1 only looks: the key stays in the BIOS buffer for getch to take.
    r.h.ah = 0x01;
    int86(0x16, &r, &r);
    const bool found = (r.x.flags & 0x40) == 0;  // ZF set: no key
    dos::keyPolled(found);
    return found ? 1 : 0;
}

int getch() {
    Console& c = state();
    if (c.pendingScanCode >= 0) {
        const int scanCode = c.pendingScanCode;
        c.pendingScanCode = -1;
        return scanCode;
    }
    dos::typeAhead();
    if (!kbhit()) dos::keysExhausted();  // in the test mode, no key can come any more
    REGS r{};
    r.h.ah = 0x00;
    int86(0x16, &r, &r);
    const auto character = r.h.al;
    const auto scanCode = r.h.ah;
    // Extended keys come as 0 and then the scan code, also those of the grey block (0xE0).
    if (character == 0 || (character == 0xE0 && scanCode != 0)) {
        // F1 arrives as character 0 with scan code 0x3B: this call returns 0 and the next one
        // 0x3B.
        c.pendingScanCode = scanCode;
        return 0;
    }
    return character;
}

}  // namespace pc

// Resets the window alone; attribute and pending scan code survive. It leaves started as it is, so
// after a call before first use, state still runs it again.
void dos::consoleGeometryReset() {
    const pc::Geometry g = pc::geometry();
    pc::console.winLeft = 1;
    pc::console.winTop = 1;
    pc::console.winRight = g.columns;
    pc::console.winBottom = g.rows;
}
