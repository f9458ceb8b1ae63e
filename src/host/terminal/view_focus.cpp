// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/view_focus.h"

#include <algorithm>

namespace host {
namespace {

bool sameCell(const ScreenCell& a, const ScreenCell& b) {
    return a.character == b.character && a.foreground == b.foreground &&
           a.background == b.background && a.blink == b.blink;
}

bool sameColours(const ScreenCell& a, const ScreenCell& b) {
    return a.foreground == b.foreground && a.background == b.background;
}

// Of the changed rows `top` to `bottom`, the one whose colours at `column` now stand out from
// the rows around: a highlight bar that moved, not the row it left, which looks like the rest.
int oddRowOut(const ScreenImage& image, int column, int top, int bottom) {
    // One row beyond each end is compared too, so a bar that moved from row 5 to 6 is judged
    // against rows 4 to 7: row 5 matches three of them, row 6 only itself, and 6 wins.
    const int from = std::max(top - 1, 0), to = std::min(bottom + 1, image.rows - 1);
    int best = top, bestAlike = image.rows + 1;
    for (int row = top; row <= bottom; ++row) {
        int alike = 0;
        for (int other = from; other <= to; ++other)
            alike += sameColours(image.at(column, row), image.at(column, other));
        // Strictly less, so on a tie the topmost row stays.
        if (alike < bestAlike) {
            bestAlike = alike;
            best = row;
        }
    }
    return best;
}

}  // namespace

void ViewFocus::follow(ScreenImage& image) {
    const bool comparable =
        havePrevious_ && previous_.columns == image.columns && previous_.rows == image.rows;
    if (image.cursor != CursorShape::Hidden) {
        column_ = image.cursorColumn;
        row_ = image.cursorRow;
    } else if (comparable) {
        // The bounds start inside out: the first differing cell sets all four, and `right` still
        // at -1 means that nothing changed.
        int left = image.columns, right = -1, top = image.rows, bottom = -1;
        for (int row = 0; row < image.rows; ++row)
            for (int column = 0; column < image.columns; ++column)
                if (!sameCell(image.at(column, row), previous_.at(column, row))) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
        // With 25 rows, a change reaching from row 0 to row 24 spans 25 and is passed over,
        // leaving the earlier place in force.
        if (right >= 0 && bottom - top + 1 < image.rows) {
            column_ = (left + right) / 2;
            row_ = oddRowOut(image, column_, top, bottom);
        }
    }
    // Kept while the cursor shows as well, so that once it hides, the comparison is with the image
    // just before.
    previous_ = image;
    havePrevious_ = true;
    if (image.cursor == CursorShape::Hidden) {
        // The remembered place may come from a larger image, since a change of size skips the
        // comparison; the clamp needs at least one column and one row.
        image.cursorColumn = std::clamp(column_, 0, image.columns - 1);
        image.cursorRow = std::clamp(row_, 0, image.rows - 1);
    }
}

}  // namespace host
