// The text field's key handling: one key a step, and the edit loops around it.

#include <cstring>

#include "fields/key_codes.h"
#include "fields/text_field.h"
#include "pc/conio.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

void TextFieldClass::step() {
    if (drawn == 0) draw();
    placeCursor(cursorColumn);
    if (pc::kbhit() == 0) return;
    if (altDown()) return;  // the key waits in the buffer until Alt is released
    const int c = pc::getch();
    const int scan = c == keys::kExtended ? pc::getch() : 0;

    // The first typed character replaces the text; blanks, Backspace and the exit and cursor
    // keys keep it.
    if (firstKeyClears == 1 && c != keys::kEnter && c != keys::kEsc && c != keys::kExtended &&
        c != keys::kBlank && c != keys::kBackspace && c != keys::kTab) {
        clear();
        barPainted = 0;
        draw();
    }

    const int end = column + width - 1;
    switch (c) {
        case keys::kEnter:
            enterFlag = 1;
            break;
        case keys::kEsc:
            escFlag = 1;
            break;
        case keys::kTab:
            tabFlag = 1;
            break;
        case keys::kBackspace:
            firstKeyClears = 0;
            backspace();
            break;
        case keys::kExtended:
            switch (scan) {
                case keys::kUp:
                    upFlag = 1;
                    break;
                case keys::kDown:
                    downFlag = 1;
                    break;
                case keys::kHome:
                    cursorColumn = column;
                    break;
                case keys::kEnd: {
                    const int atEnd = column + length();
                    cursorColumn = static_cast<int16_t>(atEnd < end ? atEnd : end);
                    break;
                }
                case keys::kLeft:
                    if (cursorColumn > column) --cursorColumn;
                    break;
                case keys::kRight:
                    if (cursorColumn < end && cursorColumn < column + length()) ++cursorColumn;
                    break;
                case keys::kDel:
                    firstKeyClears = 0;
                    deleteUnderCursor();
                    break;
                default:
                    break;  // Ins, PgUp, PgDn, the function keys: nothing
            }
            break;
        default:
            firstKeyClears = 0;
            typeCharacter(static_cast<char>(c));
            break;
    }
}

void TextFieldClass::deleteUnderCursor() {
    const int len = length();
    if (cursorColumn > column + len - 1) {
        beep();
        return;
    }
    globalMouse.hide();
    writeText(column + len - 1, " ");
    deleteCharAt(textBuffer, cursorColumn - column + 1);
    ui::waitForRetrace();
    writeText(column, textBuffer);
    globalMouse.show();
    placeCursor(cursorColumn);
}

void TextFieldClass::backspace() {
    const int len = length();
    if (cursorColumn == column + len && len > 0) {
        globalMouse.hide();
        textBuffer[len - 1] = '\0';
        ui::waitForRetrace();
        writeText(column + len - 1, " ");
        writeText(column, textBuffer);
        cursorColumn = static_cast<int16_t>(column + len - 1);
        placeCursor(cursorColumn);
        globalMouse.show();
    } else if (cursorColumn == column) {
        beep();
    } else {
        globalMouse.hide();
        ui::waitForRetrace();
        writeText(column + len - 1, " ");
        deleteCharAt(textBuffer, cursorColumn - column);
        writeText(column, textBuffer);
        --cursorColumn;
        placeCursor(cursorColumn);
        globalMouse.show();
    }
}

void TextFieldClass::typeCharacter(char c) {
    const int len = length();
    if (len >= width) {
        beep();
        return;
    }
    if (upperCase == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (cursorColumn == column + len) {
        textBuffer[len] = c;
        textBuffer[len + 1] = '\0';
        if (len + 1 < width) ++cursorColumn;  // a full field keeps the cursor on its last cell
    } else {
        insertCharAt(textBuffer, cursorColumn - column, c);
        ++cursorColumn;
    }
    globalMouse.hide();
    ui::waitForRetrace();
    writeText(column, textBuffer);
    placeCursor(cursorColumn);
    globalMouse.show();
}

void TextFieldClass::edit() {
    clearExitFlags();
    while (!anyExitFlag()) step();
}

void TextFieldClass::editUntilEnterOrEsc() {
    escFlag = 0;
    enterFlag = 0;
    tabFlag = 0;
    while (!enterFlag && !escFlag) step();
}

void TextFieldClass::editOrClick() {
    clearExitFlags();
    while (!anyExitFlag() && !globalMouse.leftButtonDown()) step();
}
