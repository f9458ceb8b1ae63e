// SPDX-License-Identifier: GPL-2.0-or-later
// Plain texts and colour runs written straight into text memory, one store per byte.

#include <cstring>

#include "pc/api/dos.h"
#include "ui/primitives.h"
#include "ui/screen_cells.h"

using ui::attributeOf;

void writeAt(int column, int row, int foreground, int background, const char* text) {
    const uint8_t attribute = attributeOf(foreground, background);
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length; ++i) {
        ui::putCell(column + i, row, static_cast<uint8_t>(text[i]), attribute);
    }
}

namespace ui {

int centredStart(int length) {
    // Unsigned 16-bit halving, kept to 8 bits: a text longer than the row starts wherever the
    // wrapped value lands, as the callers never pass one.
    const auto freeCells = static_cast<uint16_t>(rowWidth() - length);
    return (freeCells >> 1) & 0xFF;
}

}  // namespace ui

void writeCentered(int row, int foreground, int background, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    writeAt(ui::centredStart(length) + 1, row, foreground, background, text);
}

void paintRun(int column, int row, int count, int foreground, int background) {
    const uint8_t attribute = attributeOf(foreground, background);
    for (int i = 0; i < count; ++i) ui::setCellAttribute(column + i, row, attribute);
}

// The whole page is always the first 80 x 25 cells, whatever the mode.
constexpr int kPageBytes = 4000;

void paintScreen(int foreground, int background) {
    const uint8_t attribute = attributeOf(foreground, background);
    for (int i = 1; i < kPageBytes; i += 2) {
        pc::pokeb(screenBase + static_cast<uint32_t>(i), attribute);
    }
}

void fillScreen(char character, int foreground, int background) {
    const uint8_t attribute = attributeOf(foreground, background);
    for (int i = 0; i < kPageBytes; i += 2) {
        pc::pokeb(screenBase + static_cast<uint32_t>(i), static_cast<uint8_t>(character));
        pc::pokeb(screenBase + static_cast<uint32_t>(i + 1), attribute);
    }
}
