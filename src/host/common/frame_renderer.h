// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text screen as a VGA shows it in the current text mode: cells nine dots wide and one
// scan line a glyph line high (720x400 for 80x25 with 16-line characters and for 80x50 with
// 8-line ones), glyphs from the character generator as loaded, colours through the attribute
// palette and the DAC, the cursor and blinking text in the phase of the frame shown.

#include <cstdint>
#include <optional>
#include <utility>

#include "host/common/image.h"

namespace pc {
class Machine;
class Memory;
class Vga;
}  // namespace pc

namespace host {

// Whether the cursor, and text with the blink bit, are shown in frame `frame` (counted from
// 0, see pc::Machine::frameNumber). A host that re-renders every frame shows them blinking.
bool cursorPhaseOn(int64_t frame);
bool blinkPhaseOn(int64_t frame);
// The first frame after `frame` in which the cursor or blinking text changes phase: a host that
// shows frames only when something changed shows the blink by drawing that frame too.
int64_t nextBlinkChange(int64_t frame);

// Whether anything on the machine's screen changes with the blink: the cursor, or text with the
// blink bit while the attribute controller blinks. A still screen need never be drawn again.
bool screenBlinks(const pc::Machine& machine);
// The text rows [first, end) that hold everything that changes with the blink (the cursor's
// row, the rows with blinking text); an empty band when nothing blinks.
std::pair<int, int> blinkingRows(const pc::Machine& machine);

// A text cell, 0-based.
struct Cell {
    int column = 0, row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cell the mouse driver's text pointer covers: while the driver shows it, outside the
// program's exclusion area, on the screen. The driver's default pointer keeps the character
// and inverts the cell's colours (screen mask 77FFh, cursor mask 7700h).
std::optional<Cell> pointerCell(const pc::Machine& machine);

// Whether a picture shows the mouse pointer: a host with a pointing device does, a screenshot
// (a picture of the screen's contents) does not.
enum class Pointer : uint8_t { Omitted, Drawn };

// Text page 0 at vga.textSegment():0, as shown in frame `frame`, with the pointer in `pointer`.
Image renderScreen(const pc::Vga& vga, const pc::Memory& memory, int64_t frame,
                   std::optional<Cell> pointer = std::nullopt);
// The machine's screen in its current frame.
Image renderScreen(const pc::Machine& machine, Pointer pointer = Pointer::Omitted);
// Text rows [firstRow, endRow) of that picture drawn again into `image`, a picture of the
// screen's size as renderScreen made it, the rest of it left as it is: a blink redraws only
// the rows that blink. Returns the band of pixel rows drawn.
std::pair<int, int> renderRows(const pc::Vga& vga, const pc::Memory& memory, int64_t frame,
                               Image& image, int firstRow, int endRow,
                               std::optional<Cell> pointer = std::nullopt);
std::pair<int, int> renderRows(const pc::Machine& machine, Image& image, int firstRow, int endRow,
                               Pointer pointer);

}  // namespace host
