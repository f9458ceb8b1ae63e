// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/screen_reading.h"

#include <algorithm>
#include <array>

#include "host/common/cp437.h"
#include "host/common/utf8.h"
#include "pc/machine.h"

namespace host {
namespace {

// Box drawing, block elements and shades: the frames and pictures, not text.
bool isDrawing(char32_t c) {
    return c >= U'\u2500' && c <= U'\u259F';
}

// The cells' text as read aloud: drawings as blanks, runs of blanks as one, none at the ends.
std::string readable(const std::u32string& cells) {
    std::u32string text;
    for (char32_t c : cells) {
        if (isDrawing(c)) c = U' ';
        // A run leaves one blank at most, so a single pop_back below clears the end: "│ File
        // Edit │" becomes "File Edit".
        if (c == U' ' && (text.empty() || text.back() == U' ')) continue;
        text += c;
    }
    if (!text.empty() && text.back() == U' ') text.pop_back();
    return encodeUtf8(text);
}

bool hasLetterOrDigit(const std::u32string& text) {
    // Only ASCII letters and digits count, so a bar of blanks, frames or punctuation is not
    // reported as a highlight.
    return std::any_of(text.begin(), text.end(), [](char32_t c) {
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    });
}

}  // namespace

std::vector<std::string> screenReading(const pc::Machine& machine) {
    const pc::Vga& vga = machine.vga();
    const uint32_t base = static_cast<uint32_t>(vga.textSegment()) << 4;
    const auto cell = [&](int row, int column) {
        // A text cell is two bytes, the character and then its attribute: at segment 0xB800 with
        // 80 columns, row 1 column 0 is at 0xB8000 + 160 = 0xB80A0.
        return base + static_cast<uint32_t>((row * vga.columns + column) * 2);
    };
    const auto background = [&](int row, int column) {
        const uint8_t attribute = machine.memory().read8(cell(row, column) + 1);
        // With blinking on, the attribute's top bit means blink and not colour: 0xF0 then has
        // background 7, otherwise 15. Both fit the 16 counts.
        return vga.blinkEnabled ? (attribute >> 4) & 7 : attribute >> 4;
    };
    // The screen's own background is the colour most of its cells have.
    std::array<int, 16> counts{};
    for (int row = 0; row < vga.rows; ++row)
        for (int column = 0; column < vga.columns; ++column) ++counts[background(row, column)];
    // max_element gives the first of equals, so a tie goes to the lower colour number.
    const int screenBackground =
        static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());

    std::vector<std::string> lines;
    std::vector<std::string> highlighted;
    std::u32string cursorRow;
    for (int row = 0; row < vga.rows; ++row) {
        std::u32string text, bar;
        int barStart = -1;
        // One step past the last column closes a bar that reaches the right edge; onBar tests the
        // column first, so no cell is read there.
        for (int column = 0; column <= vga.columns; ++column) {
            const bool onBar = column < vga.columns && background(row, column) != screenBackground;
            // A bar across the whole row is a banner, not a highlight.
            if (!onBar && barStart >= 0 && !(barStart == 0 && column == vga.columns) &&
                hasLetterOrDigit(bar)) {
                highlighted.push_back(readable(bar));
            }
            if (!onBar) {
                bar.clear();
                barStart = -1;
            }
            if (column == vga.columns) break;
            const char32_t c = cellCharacter(machine.memory().read8(cell(row, column)));
            text += c;
            if (onBar) {
                if (barStart < 0) barStart = column;
                bar += c;
            }
        }
        // Stays empty when the cursor's row is not on the screen, and then no cursor line is added
        // below.
        if (row == vga.cursorRow) cursorRow = text;
        // Blank rows are kept as "", so a line's index is its row number, by which screenNews
        // compares.
        lines.push_back(readable(text));
    }
    for (const std::string& text : highlighted) lines.push_back("Highlighted: " + text);
    const std::string atCursor = readable(cursorRow);
    if (vga.cursorVisible() && !atCursor.empty()) lines.push_back("At the cursor: " + atCursor);
    return lines;
}

}  // namespace host
