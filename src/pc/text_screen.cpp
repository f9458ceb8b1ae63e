// SPDX-License-Identifier: GPL-2.0-or-later
// Text memory and the BIOS cursors as the data area describes them.

#include <algorithm>

#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

// Reads the text geometry and cursor positions from the BIOS data area on each call, so a program
// that writes there directly is followed. textScreen gathers the geometry, cellAddress turns a
// cell into a linear address, and scrollText uses both to move rows on page 0.
constexpr uint32_t kBda = bda::kSegment * 16u;

}  // namespace

TextScreen textScreen(Machine& machine) {
    const Memory& memory = machine.memory();
    const int columns = memory.read8(kBda + bda::kColumns) | memory.read8(kBda + bda::kColumns + 1)
                                                                 << 8;
    // The byte holds the last row's number: 24 gives 25 rows, and 0 still gives one.
    const int rows = memory.read8(kBda + bda::kRowsMinusOne) + 1;
    const uint16_t segment =
        memory.read8(kBda + bda::kVideoMode) == 7 ? kMonoTextSegment : kColourTextSegment;
    return {std::clamp(columns, 1, 255), rows, segment};
}

uint32_t cellAddress(const TextScreen& screen, int page, int column, int row) {
    // A page is rounded up to a multiple of 256 bytes: 80 x 25 cells take 4000, so pages lie 4096
    // apart. Page 1, row 1, column 2 is then at offset 4096 + 164.
    const uint32_t pageSize = static_cast<uint32_t>(screen.columns * screen.rows * 2 + 255) & ~255u;
    const uint32_t offset = static_cast<uint32_t>(page & 7) * pageSize +
                            static_cast<uint32_t>(row * screen.columns + column) * 2;
    return (screen.segment * 16u + offset) & (Memory::kSize - 1);
}

void scrollText(Machine& machine, int left, int top, int right, int bottom, int lines,
                uint8_t attribute, bool up) {
    const TextScreen screen = textScreen(machine);
    right = std::min(right, screen.columns - 1);
    bottom = std::min(bottom, screen.rows - 1);
    // Clipping comes first, so a window that starts beyond the right or bottom edge ends up
    // inverted and nothing is drawn.
    if (left < 0 || top < 0 || left > right || top > bottom) return;
    const int height = bottom - top + 1;
    // A count of 0, or one above the height, blanks the whole window, as neither copy loop then
    // runs.
    if (lines <= 0 || lines > height) lines = height;

    auto copyRow = [&](int from, int to) {
        for (int c = left; c <= right; ++c) {
            const uint32_t source = cellAddress(screen, 0, c, from);
            const uint32_t target = cellAddress(screen, 0, c, to);
            machine.write8(target, machine.memory().read8(source));
            machine.write8(target + 1, machine.memory().read8(source + 1));
        }
    };
    auto blankRow = [&](int row) {
        for (int c = left; c <= right; ++c) {
            const uint32_t target = cellAddress(screen, 0, c, row);
            machine.write8(target, ' ');
            machine.write8(target + 1, attribute);
        }
    };
    // Rows overlap, so the copy starts at the edge the text moves towards; the other order would
    // overwrite rows before they were read.
    if (up) {
        for (int r = top; r + lines <= bottom; ++r) copyRow(r + lines, r);
        for (int r = bottom - lines + 1; r <= bottom; ++r) blankRow(r);
    } else {
        for (int r = bottom; r - lines >= top; --r) copyRow(r - lines, r);
        for (int r = top; r < top + lines; ++r) blankRow(r);
    }
    machine.markScreenChanged();
}

CursorPosition cursorPosition(Machine& machine, int page) {
    const uint32_t at = kBda + bda::kCursorPosition + static_cast<uint32_t>(page & 7) * 2;
    return {machine.memory().read8(at), machine.memory().read8(at + 1)};
}

void setCursorPosition(Machine& machine, int page, int column, int row) {
    page &= 7;
    const uint32_t at = kBda + bda::kCursorPosition + static_cast<uint32_t>(page) * 2;
    machine.memory().write8(at, static_cast<uint8_t>(column));
    machine.memory().write8(at + 1, static_cast<uint8_t>(row));
    // Only page 0's position is mirrored in the adapter, and the screen is marked changed only if
    // it really moved.
    if (page == 0) {
        Vga& vga = machine.vga();
        if (vga.cursorColumn != (column & 0xFF) || vga.cursorRow != (row & 0xFF)) {
            vga.cursorColumn = column & 0xFF;
            vga.cursorRow = row & 0xFF;
            machine.markScreenChanged();
        }
    }
}

}  // namespace pc
