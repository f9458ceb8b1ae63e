// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/common/cp437.h"
#include "host/terminal/term_frame.h"

namespace host {
namespace {

// A cell that shows a picture's dots, not writing: a blank, a block or a shade.
bool isPictureCell(const ScreenCell& cell) {
    const uint8_t c = cell.character;
    return c == 0 || c == ' ' || c == 0xFF || (c >= 0xB0 && c <= 0xB2) || (c >= 0xDB && c <= 0xDF);
}

TermColour cellTone(const ScreenCell& cell, ColourMode mode) {
    const auto share = static_cast<uint8_t>(std::lround(cell.coverage * 255));
    int number = share >= 128 ? cell.foreground : cell.background;
    if (mode == ColourMode::Palette && share > 0 && share < 255 &&
        cell.foreground != cell.background) {
        // A mix of two of the 16 entries is none of them: it gets an entry of its own, which
        // follows the two colours through a fade as theirs do, so its cells are not redrawn.
        return mixColour(cell.foreground, cell.background, share);
    }
    return quantise(mixRgb(cell.foregroundRgb, cell.backgroundRgb, share), number, mode);
}

// Whether a picture's cell shows as light rather than dark, in the mono mode: what it shows,
// its glyph's dots mixed with its background, at least a quarter of white.
bool isLit(const ScreenCell& cell) {
    const auto share = static_cast<uint8_t>(std::lround(cell.coverage * 255));
    const Rgb8 c = mixRgb(cell.foregroundRgb, cell.backgroundRgb, share);
    return 2 * c.red + 4 * c.green + c.blue >= 7 * 64;
}

void layoutFitting(const ScreenImage& image, TermFrame& frame, ColourMode mode) {
    for (int row = 0; row < image.rows; ++row)
        for (int column = 0; column < image.columns; ++column)
            frame.at(column, row) = resolveCell(image.at(column, row), mode);
    frame.cursorColumn = image.cursorColumn;
    frame.cursorRow = image.cursorRow;
    frame.cursor = image.cursor;
}

void layoutHalfHeight(const ScreenImage& image, TermFrame& frame, ColourMode mode) {
    for (int row = 0; 2 * row < image.rows && row < frame.rows; ++row) {
        for (int column = 0; column < image.columns; ++column) {
            TermCell& cell = frame.at(column, row);
            // Writing ("[KVX]", "press any key") stays readable: a character of the upper or
            // else the lower cell is shown as itself, in its own colours, over the half blocks.
            const ScreenCell& upperCell = image.at(column, 2 * row);
            const bool hasLower = 2 * row + 1 < image.rows;
            if (!isPictureCell(upperCell)) {
                cell = resolveCell(upperCell, mode);
                continue;
            }
            if (hasLower && !isPictureCell(image.at(column, 2 * row + 1))) {
                cell = resolveCell(image.at(column, 2 * row + 1), mode);
                continue;
            }
            if (mode == ColourMode::Mono) {
                const bool upperLit = isLit(upperCell);
                const bool lowerLit = hasLower && isLit(image.at(column, 2 * row + 1));
                cell.glyph = upperLit == lowerLit ? U' ' : upperLit ? U'\u2580' : U'\u2584';
                cell.reverse = upperLit && lowerLit;
                continue;
            }
            TermColour upper = cellTone(upperCell, mode);
            TermColour lower =
                hasLower ? cellTone(image.at(column, 2 * row + 1), mode) : TermColour{};
            cell.background = lower;
            if (upper == lower) {
                cell.glyph = U' ';
            } else {
                cell.glyph = U'\u2580';
                cell.foreground = upper;
            }
        }
    }
    frame.cursorColumn = image.cursorColumn;
    frame.cursorRow = image.cursorRow / 2;
    frame.cursor = image.cursor;
}

// The least terminal that shows the screen: its width, and for more than 25 rows half of them
// (two screen rows in each terminal row).
void leastSize(const ScreenImage& image, int& columns, int& rows) {
    columns = image.columns;
    rows = image.rows > 25 ? std::max(25, (image.rows + 1) / 2) : image.rows;
}

// What the last line says, in the longest wording that fits the terminal's width.
std::string sizeMessage(int termColumns, int termRows, const ScreenImage& image) {
    int columns, rows;
    leastSize(image, columns, rows);
    char forms[4][96];
    std::snprintf(forms[0], sizeof forms[0], " The terminal is %dx%d; kvxapp needs %dx%d. ",
                  termColumns, termRows, columns, rows);
    std::snprintf(forms[1], sizeof forms[1], " %dx%d; kvxapp needs %dx%d ", termColumns, termRows,
                  columns, rows);
    std::snprintf(forms[2], sizeof forms[2], " needs %dx%d ", columns, rows);
    std::snprintf(forms[3], sizeof forms[3], "%dx%d", columns, rows);
    for (const char* form : forms)
        if (static_cast<int>(std::strlen(form)) <= termColumns) return form;
    return forms[3];
}

void putSizeMessage(const ScreenImage& image, TermFrame& frame, ColourMode mode);

void layoutCut(const ScreenImage& image, TermFrame& frame, ColourMode mode) {
    int messageRows = frame.rows >= 2 ? 1 : 0;
    int width = std::min(image.columns, frame.columns);
    int height = std::min(image.rows, frame.rows - messageRows);
    int left = std::clamp(image.cursorColumn - width + 1, 0, image.columns - width);
    int top = std::clamp(image.cursorRow - height + 1, 0, image.rows - height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            frame.at(column, row) = resolveCell(image.at(left + column, top + row), mode);
    frame.cursorColumn = image.cursorColumn - left;
    frame.cursorRow = image.cursorRow - top;
    frame.cursor = image.cursor;
    if (messageRows > 0) putSizeMessage(image, frame, mode);
}

// On the terminal's last line: the size it would need.
void putSizeMessage(const ScreenImage& image, TermFrame& frame, ColourMode mode) {
    const std::string message = sizeMessage(frame.columns, frame.rows, image);
    // Plain black on grey, not whatever the screen's palette makes of 0 and 7 now.
    TermColour black{TermColour::Kind::Index16, 0}, grey{TermColour::Kind::Index16, 7};
    if (mode == ColourMode::Palette) {
        black = {TermColour::Kind::Direct, 0x000000};
        grey = {TermColour::Kind::Direct, 0xAAAAAA};
    }
    const bool mono = mode == ColourMode::Mono;
    if (mono) black = grey = {};
    for (int column = 0; column < frame.columns && column < static_cast<int>(message.size());
         ++column) {
        TermCell& cell = frame.at(column, frame.rows - 1);
        cell.glyph = static_cast<unsigned char>(message[column]);
        cell.foreground = black;
        cell.background = grey;
        cell.reverse = mono;
    }
}

}  // namespace

TermCell resolveCell(const ScreenCell& cell, ColourMode mode) {
    TermCell out;
    out.glyph = cellCharacter(cell.character);
    if (mode == ColourMode::Mono) {
        // A lit background (the menu's bar, a bar of colour) in reverse video; writing in the
        // colour of its background (faded out, hidden) is not seen.
        out.reverse = !(cell.backgroundRgb == Rgb8{});
        if (cell.foregroundRgb == cell.backgroundRgb) out.glyph = U' ';
        out.bold = cell.foreground >= 8;
        out.blink = cell.blink;
        return out;
    }
    out.foreground = quantise(cell.foregroundRgb, cell.foreground, mode);
    out.background = quantise(cell.backgroundRgb, cell.background, mode);
    out.blink = cell.blink;
    return out;
}

TermFrame layoutScreen(const ScreenImage& image, int termColumns, int termRows, ColourMode mode) {
    TermFrame frame(std::max(termColumns, 1), std::max(termRows, 1));
    bool wideEnough = image.columns <= frame.columns;
    if (wideEnough && image.rows <= frame.rows)
        layoutFitting(image, frame, mode);
    else if (wideEnough && image.rows > 25 && (image.rows + 1) / 2 <= frame.rows)
        layoutHalfHeight(image, frame, mode);
    else if (wideEnough && image.rows > 25 && (image.rows + 1) / 2 - 1 <= frame.rows) {
        // One row short (80x24, the usual default size): the half-height view with its last
        // row cut, which a picture can spare better than its lower half, and the size message.
        layoutHalfHeight(image, frame, mode);
        putSizeMessage(image, frame, mode);
    } else
        layoutCut(image, frame, mode);
    if (mode == ColourMode::Palette) frame.palette = image.textColours;
    if (frame.cursorColumn < 0 || frame.cursorColumn >= frame.columns || frame.cursorRow < 0 ||
        frame.cursorRow >= frame.rows)
        frame.cursor = CursorShape::Hidden;
    return frame;
}

}  // namespace host
