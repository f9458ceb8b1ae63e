// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The video BIOS's own building blocks, shared by its functions, the console library and DOS
// standard output. Not part of the program's API.

#include <cstdint>

#include "pc/api/far_address.h"
#include "pc/machine_inside.h"

namespace pc {

class Machine;
class Vga;

// ---- Colours ---------------------------------------------------------------------------------
extern const uint8_t kDefaultPalette[16];
void loadDefaultColours(Vga& vga);  // palette registers, overscan and all 256 DAC entries

// ---- Text geometry as the data area states it -------------------------------------------------
struct TextScreen {
    int columns;       // 1-255
    int rows;          // 1-256
    uint16_t segment;  // 0xB800, or 0xB000 in mode 7
};
TextScreen textScreen(Machine& machine);
uint32_t cellAddress(const TextScreen& screen, int page, int column, int row);  // 0-based

// Scrolls the 0-based inclusive rectangle by `lines` (0 or more than its height clears it),
// filling the new lines with blanks in `attribute`. The rectangle is clipped to the screen.
void scrollText(Machine& machine, int left, int top, int right, int bottom, int lines,
                uint8_t attribute, bool up);

// The BIOS cursor of a page (0-based), kept in the data area; page 0 drives the hardware cursor.
struct CursorPosition {
    int column, row;
};
CursorPosition cursorPosition(Machine& machine, int page = 0);
void setCursorPosition(Machine& machine, int page, int column, int row);

// The cursor's first and last scan line in the CRT controller.
struct CursorLines {
    uint8_t start, end;
    friend bool operator==(CursorLines, CursorLines) = default;
};
// The lines a shape given to int 0x10 AH = 0x01 shows in cells of `charHeight` lines while the
// BIOS emulates the colour adapter's 8-line cursor, and the underline it makes of 6-7.
CursorLines emulatedCursorShape(uint8_t start, uint8_t end, int charHeight);
CursorLines underlineCursor(int charHeight);
// Emulation is on unless switched off (int 0x10 AH = 0x12, BL = 0x34); a plain colour adapter
// has none.
bool cursorEmulationOn(const Machine& machine);
void setCursorEmulation(Machine& machine, bool on);

// ---- Mode and fonts ---------------------------------------------------------------------------
// False (nothing changed) for a mode that is not a text mode of this adapter.
bool setVideoMode(Machine& machine, uint8_t modeAndFlags);
// The character height changed: rows, the data area, the cursor (the new height's underline
// unless it is hidden) and the console window follow.
void applyCharHeight(Machine& machine, int height);
// Where the built-in fonts are visible in the video ROM's address range.
void installRomFontImages(Machine& machine);
FarAddress romFontAddress(int pointerSpecifier);        // int 0x10 AX = 0x1130 BH values 2-7
void loadRomFont8x16(Vga& vga, int block, int height);  // height 14: the middle 14 lines
void loadRomFont8x8(Vga& vga, int block);

// ---- Teletype --------------------------------------------------------------------------------
void teletype(Machine& machine, uint8_t character);  // CR, LF, BS, BEL handled; scrolls
void beep(Machine& machine);

}  // namespace pc
