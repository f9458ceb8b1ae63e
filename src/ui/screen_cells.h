// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Cell addressing on the text page shared by the toolkit's writers: the row width follows the
// BIOS video mode at each call, and nothing is clipped (the cell after a row's last column is
// the first cell of the next row).

#include <cstdint>

#include "pc/api/far_address.h"

namespace ui {

// 40 cells in the 40-column modes 0 and 1, else 80.
int rowWidth();

// The address of the cell at 1-based (column, row) from screenBase. Far pointer arithmetic: the
// offset wraps inside screenBase's segment.
pc::FarAddress cellAddress(int column, int row);

// background x 16 + foreground, in 8 bits.
constexpr uint8_t attributeOf(int foreground, int background) {
    return static_cast<uint8_t>((background << 4) + foreground);
}

// The 0-based column where a text of `length` characters starts when centred on a row.
int centredStart(int length);

void putCell(int column, int row, uint8_t character, uint8_t attribute);
void setCellAttribute(int column, int row, uint8_t attribute);

}  // namespace ui
