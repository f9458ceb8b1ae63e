// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Screen and keyboard primitives: text straight into screen memory, the cursor, the beep, the
// BIOS timer and shift keys, string editing. Coordinates are 1-based (column, row).

#include <cstdint>

#include "pc/api/far_address.h"
#include "ui/toolkit_state.h"  // screenBase

// The writers address each cell from screenBase, which locateScreen sets from the video mode, so
// it runs at start-up before any drawing. The write, print and fill functions store character and
// attribute, while the paint functions change the attribute alone and leave the characters
// standing. installOutOfMemory makes outOfMemory the handler for a failed new.
void locateScreen();
void installOutOfMemory();
[[noreturn]] void outOfMemory();

void writeAt(int column, int row, int foreground, int background, const char* text);
void printAt(int column, int row, int foreground, int background, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void printAtThenCursor(int column, int row, int foreground, int background, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void writeCentered(int row, int foreground, int background, const char* text);
void printCentered(int row, int foreground, int background, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void printCenteredThenCursor(int row, int foreground, int background, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void paintRun(int column, int row, int count, int foreground, int background);
void paintScreen(int foreground, int background);
void fillScreen(char character, int foreground, int background);

void cursorOff();
void cursorOn();
void setConsoleColours(int foreground, int background);

uint8_t videoMode();
uint32_t getTicks();
void waitTicks(int16_t n);

int altDown();
int ctrlDown();
int leftShiftDown();
int rightShiftDown();
void flushKeys();
// Looks at the low 8 bits only and returns 0 outside the letter rows: 30 gives A, 31 gives S.
char scanToLetter(int scanCode);

char* deleteCharAt(char* s, int position);
// The array behind s must have room for one character more than it holds.
char* insertCharAt(char* s, int position, char c);

void beep();
