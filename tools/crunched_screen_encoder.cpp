// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/crunched_screen_encoder.h"

#include <algorithm>

#include "screen/crunched_screen_decoder.h"

namespace {

// Each colour code changes one part of the attribute: foreground, background or blink.
void changeAttribute(std::vector<uint8_t>& out, uint8_t& current, uint8_t wanted) {
    // Going from 07h to 9Eh writes 0Eh for the foreground, 11h for the background and 1Bh for the
    // blink. The blink code is the same for on and off, so it may be written only when the bit
    // differs.
    if ((current & 0x0F) != (wanted & 0x0F)) out.push_back(wanted & 0x0F);
    if ((current & 0x70) != (wanted & 0x70)) {
        out.push_back(static_cast<uint8_t>(0x10 | ((wanted >> 4) & 0x07)));
    }
    if ((current & 0x80) != (wanted & 0x80)) out.push_back(0x1B);
    current = wanted;
}

// `count` copies of one character in the current attribute, as literals or runs of at most 256.
void writeRepeats(std::vector<uint8_t>& out, uint8_t character, size_t count) {
    while (count > 0) {
        const size_t piece = std::min<size_t>(count, 256);
        // A run stores its length less one, so that 256 fits in a byte as FFh.
        const auto n = static_cast<uint8_t>(piece - 1);
        if (character < 0x20) {
            // Written as a literal, a character below 20h would be read as a code, so even a
            // single one takes a run of three bytes.
            out.insert(out.end(), {0x1A, n, character});  // the only way to show a control code
        } else if (character == 0x20 && piece >= 3) {
            // A run of spaces takes two bytes and pays from three cells on; a run of another
            // character takes three bytes and pays from four.
            out.insert(out.end(), {0x19, n});
        } else if (piece >= 4) {
            out.insert(out.end(), {0x1A, n, character});
        } else {
            out.insert(out.end(), piece, character);
        }
        count -= piece;
    }
}

}  // namespace

std::vector<uint8_t> crunchScreen(std::span<const ScreenCell> cells, ScreenCell cleared) {
    std::vector<uint8_t> out;
    const size_t rows = cells.size() / kCrunchedRowCells;
    size_t usedRows = rows;
    // The number of cells in a row up to its last one that is not `cleared`; 0 for a row that can
    // be left out.
    auto rowEnd = [&](size_t row) {
        size_t end = kCrunchedRowCells;
        const ScreenCell* first = cells.data() + row * kCrunchedRowCells;
        while (end > 0 && first[end - 1] == cleared) --end;
        return end;
    };
    while (usedRows > 0 && rowEnd(usedRows - 1) == 0) --usedRows;

    // The attribute starts at 0, not at the cleared cell's, and carries over from row to row. Text
    // in 07h thus begins with a colour code 07h, and decoding has to start from 0 too.
    uint8_t attribute = 0;
    for (size_t row = 0; row < usedRows; ++row) {
        // The code goes between rows: a cleared row in the middle is just its 18h, and none
        // follows the last used row.
        if (row > 0) out.push_back(0x18);
        const ScreenCell* first = cells.data() + row * kCrunchedRowCells;
        const size_t end = rowEnd(row);
        for (size_t column = 0; column < end;) {
            size_t same = 1;
            while (column + same < end && first[column + same] == first[column]) ++same;
            changeAttribute(out, attribute, first[column].attribute);
            writeRepeats(out, first[column].character, same);
            column += same;
        }
    }
    return out;
}

int countNewLines(std::span<const uint8_t> code) {
    int newLines = 0;
    // Operands must be skipped, since they can have any value: in 1Ah 04h 18h the last byte is the
    // repeated character, not a new line.
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == 0x18)
            ++newLines;
        else if (code[i] == 0x19)
            i += 1;  // count
        else if (code[i] == 0x1A)
            i += 2;  // count, character
    }
    return newLines;
}

void padNewLines(std::vector<uint8_t>& code, int total) {
    // Code that already holds `total` or more is left as it is.
    for (int n = countNewLines(code); n < total; ++n) code.push_back(0x18);
}
