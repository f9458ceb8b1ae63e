// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/screen_cells.h"

#include "pc/api/dos.h"
#include "ui/primitives.h"

namespace ui {

// Both stores find their cell through cellAddress, which reads the video mode again each time. A
// cell is two bytes, the character first and the attribute after it.
int rowWidth() {
    const uint8_t mode = videoMode();
    return mode == 0 || mode == 1 ? 40 : 80;
}

pc::FarAddress cellAddress(int column, int row) {
    // In 80 columns, column 3 of row 2 is cell 82, at byte offset 164.
    const int cell = (row - 1) * rowWidth() + (column - 1);
    return screenBase + static_cast<uint32_t>(cell * 2);
}

void putCell(int column, int row, uint8_t character, uint8_t attribute) {
    const pc::FarAddress cell = cellAddress(column, row);
    pc::pokeb(cell, character);
    pc::pokeb(cell + 1, attribute);
}

void setCellAttribute(int column, int row, uint8_t attribute) {
    pc::pokeb(cellAddress(column, row) + 1, attribute);
}

}  // namespace ui
