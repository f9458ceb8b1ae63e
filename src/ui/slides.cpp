// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/slides.h"

#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

namespace {

// Moves `position` by `step` until it reaches `end`; a start at or beyond the end writes the
// text once. `at` turns the moving coordinate into a (column, row).
template <typename At>
void slide(int position, int end, int step, int foreground, int background, const char* text,
           At at) {
    globalMouse.hide();
    const auto write = [&](int colour) {
        const auto [column, row] = at(position);
        writeAt(column, row, colour, background, text);
    };
    write(foreground);
    while (step > 0 ? position < end : position > end) {
        ui::waitForRetraceInProgress();
        write(background);  // vanishes into the background; the characters stay
        position += step;
        write(foreground);
        ui::waitForRetraceEnd();
    }
    globalMouse.show();
}

struct Cell {
    int column, row;
};

}  // namespace

void slideRight(int row, int startColumn, int endColumn, int foreground, int background,
                const char* text) {
    slide(startColumn, endColumn, 1, foreground, background, text, [row](int column) {
        return Cell{column, row};
    });
}

void slideLeft(int row, int startColumn, int endColumn, int foreground, int background,
               const char* text) {
    slide(startColumn, endColumn, -1, foreground, background, text, [row](int column) {
        return Cell{column, row};
    });
}

void slideUp(int column, int startRow, int endRow, int foreground, int background,
             const char* text) {
    slide(startRow, endRow, -1, foreground, background, text, [column](int row) {
        return Cell{column, row};
    });
}

void slideDown(int column, int startRow, int endRow, int foreground, int background,
               const char* text) {
    slide(startRow, endRow, 1, foreground, background, text, [column](int row) {
        return Cell{column, row};
    });
}
