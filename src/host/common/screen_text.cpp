// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/screen_text.h"

#include "host/common/cp437.h"
#include "host/common/utf8.h"
#include "pc/machine.h"

namespace host {

// Reads the text page straight from the machine's memory, either as trimmed UTF-8 lines or as raw
// cell bytes. Both forms find the page from its segment and take its size from the video state;
// the joined text is built from the lines.
std::vector<std::string> screenLines(const pc::Machine& machine) {
    const pc::Vga& vga = machine.vga();
    // A segment counts 16-byte units, so 0xB800 becomes 0xB8000.
    const uint32_t base = static_cast<uint32_t>(vga.textSegment()) << 4;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(vga.rows));
    for (int row = 0; row < vga.rows; ++row) {
        std::u32string line;
        for (int column = 0; column < vga.columns; ++column) {
            // A cell is two bytes, character first: with 80 columns, row 1, column 2 is at offset
            // 164.
            const uint32_t cell = base + static_cast<uint32_t>((row * vga.columns + column) * 2);
            line += cellCharacter(machine.memory().read8(cell));
        }
        const auto end = line.find_last_not_of(U' ');
        // A blank row becomes an empty string but is still pushed, so a line's index remains its
        // row.
        line.erase(end == std::u32string::npos ? 0 : end + 1);
        lines.push_back(encodeUtf8(line));
    }
    return lines;
}

std::string screenText(const pc::Machine& machine) {
    std::string text;
    for (const std::string& line : screenLines(machine)) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string screenCells(const pc::Machine& machine) {
    const pc::Vga& vga = machine.vga();
    const uint32_t base = static_cast<uint32_t>(vga.textSegment()) << 4;
    std::string cells(static_cast<size_t>(vga.rows * vga.columns * 2), '\0');
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<char>(machine.memory().read8(base + static_cast<uint32_t>(i)));
    return cells;
}

}  // namespace host
