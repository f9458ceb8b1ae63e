// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text console library, as the DOS compilers' conio: output at the cursor in the current
// colours straight into text memory, a console window, rectangle copies, and the keyboard.
// "\n" is a bare line feed, "\r" returns to the window's left edge, "\b" moves back one cell;
// text wraps at the window's right edge and scrolls the window at its bottom.

#include <cstdint>

namespace pc {

struct text_info {
    uint8_t winleft, wintop, winright, winbottom;  // screen coordinates, 1-based
    uint8_t attribute, normattr;
    uint8_t currmode;
    uint8_t screenheight, screenwidth;
    uint8_t curx, cury;  // relative to the window, 1-based
};

int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int putch(int c);
void textcolor(int colour);       // bits 0-3 of the attribute, and bit 7 (blink) from colour 128+
void textbackground(int colour);  // bits 4-6 of the attribute (colour & 7)
void textattr(int attribute);
void clrscr();  // the window becomes blanks in the current attribute; cursor to its top left
void clreol();
// Refused (the old window stays) when the rectangle does not fit the screen or is inverted.
void window(int left, int top, int right, int bottom);
void gettextinfo(text_info* info);
void gotoxy(int column, int row);  // relative to the window; a position outside is ignored
int wherex();
int wherey();
// Rectangles in screen coordinates; two bytes a cell (character, attribute), row by row.
// Return 1 on success, 0 when the rectangle does not lie on the screen (nothing copied).
int gettext(int left, int top, int right, int bottom, void* destination);
int puttext(int left, int top, int right, int bottom, const void* source);
int kbhit();  // nonzero when a key is waiting; consumes nothing
int getch();  // one byte without echo; an extended key gives 0, then its scan code

}  // namespace pc
