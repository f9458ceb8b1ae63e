// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The crunched screen byte code: a text screen stored as characters and short commands that
// change the colour, start the next row or repeat a character. Rows are 80 cells apart whatever
// the video mode.

#include <cstdint>

#include "pc/api/far_address.h"

inline constexpr uint32_t kCrunchedRowCells = 80;

// Decodes `length` bytes into cells, handing each to `sink(cellIndex, character, attribute)`
// with the cell's index counted from the first cell of row 0. Cells go on past the end of a row
// into the next one; a new-line code moves to the row after the current line start. No byte
// beyond `length` is read: a run whose operands would lie beyond it ends decoding. One pass, no
// allocation; the sink decides what is kept.
template <class CellSink>
void decodeCrunchedCells(const uint8_t* source, uint16_t length, CellSink&& sink) {
    uint8_t attribute = 0;  // black on black, blink off, at the start of every screen
    uint32_t lineStart = 0;
    uint32_t position = 0;
    uint32_t left = length;
    const uint8_t* next = source;
    while (left > 0) {
        const uint8_t code = *next++;
        --left;
        if (code >= 0x20) {
            sink(position++, code, attribute);
        } else if (code < 0x10) {
            attribute = static_cast<uint8_t>((attribute & 0xF0) | code);
        } else if (code < 0x18) {
            attribute = static_cast<uint8_t>((attribute & 0x8F) | ((code - 0x10) << 4));
        } else if (code == 0x18) {
            lineStart += kCrunchedRowCells;
            position = lineStart;
        } else if (code == 0x19 || code == 0x1A) {
            const uint32_t operands = code == 0x19 ? 1 : 2;
            if (left < operands) return;
            const uint32_t count = uint32_t{next[0]} + 1;
            const uint8_t character = code == 0x19 ? uint8_t{0x20} : next[1];
            next += operands;
            left -= operands;
            for (uint32_t i = 0; i < count; ++i) sink(position++, character, attribute);
        } else if (code == 0x1B) {
            attribute ^= 0x80;
        }
        // 0x1C-0x1F are consumed and do nothing.
    }
}

// Expands a crunched screen into machine memory from `destination`: two bytes a cell,
// character then attribute. A cell that would reach `destinationBytes` or beyond is dropped, so
// no data, however malformed, writes outside the region (8,000 bytes: one 80x50 text page).
void decodeCrunchedScreen(const uint8_t* source, pc::FarAddress destination, uint16_t length,
                          uint32_t destinationBytes = 8000);
