// SPDX-License-Identifier: GPL-2.0-or-later
#include "fields/text_field.h"

#include <cstring>

#include "pc/api/conio.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

TextFieldClass::TextFieldClass() {
    if (mouseInitialized == 0) globalMouse.initialize();
}

void TextFieldClass::setUp(int atColumn, int atRow, int cells, int toUpperCase) {
    column = static_cast<int16_t>(atColumn);
    row = static_cast<int16_t>(atRow);
    width = static_cast<int16_t>(cells);
    upperCase = static_cast<int16_t>(toUpperCase);
    cursorColumn = column;
    textBuffer[0] = '\0';
    // The bar never outgrows its buffer, even for a width beyond the field's 80 cells.
    const int barCells = width < 0 ? 0 : (width > kMaxText ? kMaxText : width);
    std::memset(blankBar, ' ', static_cast<std::size_t>(barCells));
    blankBar[barCells] = '\0';
    clearExitFlags();
    drawn = 0;
    barPainted = 0;
    foreground = 14;  // yellow on blue
    background = 1;
    firstKeyClears = 1;
}

void TextFieldClass::setColours(int newForeground, int newBackground) {
    foreground = static_cast<int16_t>(newForeground);
    background = static_cast<int16_t>(newBackground);
}

// The blank bar goes on the screen once; later draws write the text alone.
void TextFieldClass::paintBarOnce() {
    if (barPainted) return;
    ui::waitForRetraceInProgress();
    writeText(column, blankBar);
    barPainted = 1;
}

void TextFieldClass::draw() {
    escFlag = 0;
    enterFlag = 0;
    globalMouse.hide();
    paintBarOnce();
    ui::waitForRetraceInProgress();
    writeContents();
    drawn = 1;
    globalMouse.show();
}

// The cursor goes to the end of the text, or onto the last cell of a full field.
void TextFieldClass::writeContents() {
    writeText(column, textBuffer);
    cursorColumn = static_cast<int16_t>(column + length());
    if (cursorColumn >= column + width) cursorColumn = static_cast<int16_t>(column + width - 1);
}

void TextFieldClass::setText(const char* newText) {
    std::size_t kept = std::strlen(newText);
    const auto room = static_cast<std::size_t>(width < kMaxText ? width : kMaxText);
    if (kept > room) kept = room;
    std::memmove(textBuffer, newText, kept);
    textBuffer[kept] = '\0';
    // A cursor left beyond the new text would make the next key edit past its end.
    if (cursorColumn > column + static_cast<int>(kept)) {
        cursorColumn = static_cast<int16_t>(column + static_cast<int>(kept));
    }
}

void TextFieldClass::clear() {
    textBuffer[0] = '\0';
    cursorColumn = column;
}

void TextFieldClass::paintBar() {
    globalMouse.hide();
    ui::waitForRetraceInProgress();
    writeText(column, blankBar);
    globalMouse.show();
}

void TextFieldClass::erase(int eraseBackground) {
    globalMouse.hide();
    ui::waitForRetraceInProgress();
    writeAt(column, row, 7, eraseBackground, blankBar);  // light grey: the form's own colour
    globalMouse.show();
    drawn = 0;
}

int TextFieldClass::isMouseOver() {
    int pointerColumn;
    switch (videoMode()) {
        case 3:
            pointerColumn = globalMouse.getX() / 8 + 1;
            break;
        case 1:
            pointerColumn = globalMouse.getX() / 16 + 1;
            break;
        default:
            return 0;
    }
    const int pointerRow = globalMouse.getY() / 8 + 1;
    return pointerColumn >= column && pointerColumn <= column + width - 1 && pointerRow == row;
}

int TextFieldClass::length() const {
    return static_cast<int>(std::strlen(textBuffer));
}

void TextFieldClass::clearExitFlags() {
    escFlag = 0;
    enterFlag = 0;
    tabFlag = 0;
    upFlag = 0;
    downFlag = 0;
}

void TextFieldClass::writeText(int atColumn, const char* what) {
    writeAt(atColumn, row, foreground, background, what);
}

void TextFieldClass::placeCursor(int atColumn) {
    pc::gotoxy(atColumn, row);
}
