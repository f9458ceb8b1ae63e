// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/final_screen.h"

#include <algorithm>

#include "host/common/utf8.h"
#include "host/terminal/term_frame.h"

namespace host {
namespace {

// A glyph in its background's colour counts as blank, but only on black: a space on blue shows
// something, so finalScreenText keeps it when it trims rows and line ends.
bool showsNothing(const ScreenCell& cell) {
    bool blankGlyph = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
    return (blankGlyph || cell.foregroundRgb == cell.backgroundRgb) && cell.backgroundRgb == Rgb8{};
}

// DOS's own text colours, light grey on black, or nothing shown on black.
bool inConsoleColours(const ScreenCell& cell) {
    return showsNothing(cell) ||
           (cell.foregroundRgb == defaultTextColour(7) && cell.backgroundRgb == Rgb8{});
}

}  // namespace

std::string finalScreenText(const ScreenImage& image, ColourMode mode, int termColumns,
                            int termRows, GlyphEncoder encoder) {
    // A terminal width of zero or less still gives one column.
    int width = std::min(image.columns, std::max(termColumns, 1));
    // Stays -1 when no cell shows anything; the output loop then never runs and the result is
    // empty.
    int lastRow = -1;
    for (int row = 0; row < image.rows; ++row)
        for (int column = 0; column < width; ++column)
            if (!showsNothing(image.at(column, row))) lastRow = row;
    // The shell's prompt takes the line below.
    const int firstRow = std::max(0, lastRow + 1 - std::max(termRows - 1, 1));
    std::string out;
    // With 25 rows in use and a 24-row terminal, lastRow is 24 and firstRow 25 - 23 = 2, so the
    // top two rows are dropped.
    for (int row = firstRow; row <= lastRow; ++row) {
        int end = width;
        while (end > 0 && showsNothing(image.at(end - 1, row))) --end;
        // A line of the console's own text is written in the terminal's colours, which need
        // not be grey on black (a light theme).
        bool consoleLine = true;
        for (int column = 0; column < end && consoleLine; ++column)
            consoleLine = inConsoleColours(image.at(column, row));
        // Starts afresh on each row, because the reset that ends a row has cleared the attributes;
        // `first` forces a full sequence even where the cell equals a default TermCell.
        TermCell previous;
        bool first = true;
        for (int column = 0; column < end; ++column) {
            TermCell cell = resolveCell(image.at(column, row), mode);
            if (consoleLine) cell.foreground = cell.background = TermColour{};
            if (first || !(cell.foreground == previous.foreground) ||
                !(cell.background == previous.background) || cell.blink != previous.blink ||
                cell.bold != previous.bold || cell.reverse != previous.reverse) {
                // Leading with 0 clears everything, so each sequence states the cell's whole look
                // and no attribute has to be switched off singly.
                out += "\x1b[0";
                if (cell.blink) out += ";5";
                if (cell.bold && !consoleLine) out += ";1";
                if (cell.reverse && !consoleLine) out += ";7";
                if (!consoleLine) {
                    out += ';';
                    appendSgrColour(out, cell.foreground, false);
                    out += ';';
                    appendSgrColour(out, cell.background, true);
                }
                out += 'm';
                previous = cell;
                first = false;
            }
            encoder.append(out, cell.glyph);
        }
        // Leaves the line-drawing set before the line break, so the next row and the shell's
        // prompt start in the normal set.
        encoder.finish(out);
        out += "\x1b[0m\r\n";
    }
    return out;
}

}  // namespace host
