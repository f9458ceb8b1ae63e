#include <algorithm>
#include <cstdio>

#include "host/common/cp437.h"
#include "host/terminal/term_frame.h"

namespace host {
namespace {

Rgb8 mix(Rgb8 a, Rgb8 b, float shareOfA) {
    auto m = [shareOfA](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) * shareOfA +
                                    static_cast<float>(y) * (1 - shareOfA) + 0.5f);
    };
    return {m(a.red, b.red), m(a.green, b.green), m(a.blue, b.blue)};
}

TermColour cellTone(const ScreenCell& cell, ColourMode mode) {
    Rgb8 rgb = mix(cell.foregroundRgb, cell.backgroundRgb, cell.coverage);
    int number = cell.coverage >= 0.5f ? cell.foreground : cell.background;
    if (mode == ColourMode::Palette) {
        // A solid cell shows one of the 16 entries; a mix of two is none of them.
        bool solid = cell.coverage <= 0.0f || cell.coverage >= 1.0f ||
                     cell.foregroundRgb == cell.backgroundRgb;
        if (!solid) return quantise(rgb, number, ColourMode::TrueColour);
    }
    return quantise(rgb, number, mode);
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
    for (int row = 0; 2 * row < image.rows; ++row) {
        for (int column = 0; column < image.columns; ++column) {
            TermColour upper = cellTone(image.at(column, 2 * row), mode);
            TermColour lower = 2 * row + 1 < image.rows
                                   ? cellTone(image.at(column, 2 * row + 1), mode)
                                   : TermColour{};
            TermCell& cell = frame.at(column, row);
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
    if (messageRows == 0) return;
    char message[96];
    std::snprintf(message, sizeof message, " The terminal is %dx%d; kvxapp needs %dx%d. ",
                  frame.columns, frame.rows, image.columns, image.rows);
    // Plain black on grey, not whatever the screen's palette makes of 0 and 7 now.
    TermColour black{TermColour::Kind::Index16, 0}, grey{TermColour::Kind::Index16, 7};
    if (mode == ColourMode::Palette) {
        black = {TermColour::Kind::Direct, 0x000000};
        grey = {TermColour::Kind::Direct, 0xAAAAAA};
    }
    for (int column = 0; column < frame.columns && message[column]; ++column) {
        TermCell& cell = frame.at(column, frame.rows - 1);
        cell.glyph = static_cast<unsigned char>(message[column]);
        cell.foreground = black;
        cell.background = grey;
    }
}

}  // namespace

TermCell resolveCell(const ScreenCell& cell, ColourMode mode) {
    TermCell out;
    out.glyph = cellCharacter(cell.character);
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
    else
        layoutCut(image, frame, mode);
    if (mode == ColourMode::Palette) frame.palette = image.textColours;
    if (frame.cursorColumn < 0 || frame.cursorColumn >= frame.columns || frame.cursorRow < 0 ||
        frame.cursorRow >= frame.rows)
        frame.cursor = CursorShape::Hidden;
    return frame;
}

}  // namespace host
