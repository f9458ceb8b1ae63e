// SPDX-License-Identifier: GPL-2.0-or-later
#include "fields/date_field.h"

#include "fields/key_codes.h"
#include "pc/api/conio.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

void DateFieldClass::setUp(int atColumn, int atRow) {
    TextFieldClass::setUp(atColumn, atRow, kCells, 0);
    setText("  /  /  ");
    valid = 0;
}

void DateFieldClass::writeContents() {
    writeText(column, textBuffer);
}

void DateFieldClass::edit() {
    draw();
    escFlag = 0;
    placeCursor(cursorColumn);
    for (;;) {
        // Blocks on the read: no key test and no Alt test in this loop.
        const int c = pc::getch();
        if (c == keys::kEnter || c == keys::kEsc) {
            if (c == keys::kEsc) {
                escFlag = 1;
            } else {
                validate();
            }
            return;
        }
        if (c == keys::kBackspace) {
            backspace();
        } else if (c == keys::kExtended) {
            const int scan = pc::getch();
            if (scan == keys::kLeft) {
                backspace();
            } else if (scan == keys::kDel) {
                putUnderCursor(' ');
                redraw();
            }
        } else if (c >= '0' && c <= '9') {
            typeDigit(static_cast<char>(c));
        }
    }
}

// Cells beyond the text (a text set outside the mask) read as its end and are never written,
// so an edit cannot run past the text.
char DateFieldClass::cellUnderCursor() const {
    const int index = cursorColumn - column;
    return index < length() ? textBuffer[index] : '\0';
}

void DateFieldClass::putUnderCursor(char c) {
    const int index = cursorColumn - column;
    if (index < length()) textBuffer[index] = c;
}

void DateFieldClass::redraw() {
    globalMouse.hide();
    ui::waitForRetraceInProgress();
    writeText(column, textBuffer);
    placeCursor(cursorColumn);
    globalMouse.show();
}

void DateFieldClass::backspace() {
    if (cursorColumn == column) {
        beep();
        return;
    }
    // On a full field the last digit is blanked in place; from then on each Backspace steps
    // back one digit cell and blanks it.
    const char under = cellUnderCursor();
    if (!(cursorColumn == lastCell() && under >= '0' && under <= '9')) {
        --cursorColumn;
        if (isSlashCell(cursorColumn)) --cursorColumn;
    }
    putUnderCursor(' ');
    redraw();
}

void DateFieldClass::typeDigit(char digit) {
    if (cellUnderCursor() != ' ') {
        beep();  // the field is full
        cursorColumn = static_cast<int16_t>(lastCell());
        placeCursor(cursorColumn);
        return;
    }
    putUnderCursor(digit);
    if (cursorColumn != lastCell()) {
        ++cursorColumn;
        if (isSlashCell(cursorColumn)) ++cursorColumn;
    }
    redraw();
}
