// SPDX-License-Identifier: GPL-2.0-or-later
// Every field's key handling: one key a step, and the edit loops around it; the text field's
// own editing keys.

#include <cstring>

#include "fields/key_codes.h"
#include "fields/text_field.h"
#include "pc/api/conio.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

// Polls for one key and sorts it: exit keys set a flag in takeExitKey, the others go to the
// virtual editKey, which changes textBuffer and cursorColumn and repaints. The loops at the end
// repeat this until a flag they watch is set, so flags from an earlier edit must be cleared before
// a loop starts.
void TextFieldClass::step() {
    if (drawn == 0) draw();
    placeCursor(cursorCell());
    if (pc::kbhit() == 0) return;
    if (altDown()) return;  // the key waits in the buffer until Alt is released
    const int c = pc::getch();
    // The second byte has to be taken now: left in the buffer, the 75 of Left would be read next
    // as a plain 'K'.
    const int scan = c == keys::kExtended ? pc::getch() : 0;

    // Runs before editKey so that the new character lands in an empty text. With barPainted at 0,
    // draw paints the blank bar again and wipes the old characters.
    if (firstKeyClears == 1 && c != keys::kEnter && c != keys::kEsc && c != keys::kExtended &&
        c != keys::kTab && !keepsText(c)) {
        clear();
        barPainted = 0;
        draw();
    }

    if (!takeExitKey(c, scan)) {
        editKey(c, scan);
    } else if (c == keys::kTab && !tabEndsEdit()) {
        // tabFlag stays 1, but editEnded ignores it for such a field.
        drawn = 0;  // the field is drawn again and editing goes on
    }
}

// Returns 1 when the key was an exit key. Flags are only set here, never cleared.
int TextFieldClass::takeExitKey(int c, int scan) {
    if (c == keys::kEnter) {
        enterFlag = 1;
    } else if (c == keys::kEsc) {
        escFlag = 1;
    } else if (c == keys::kTab) {
        tabFlag = 1;
    } else if (c == keys::kExtended && scan == keys::kUp) {
        upFlag = 1;
    } else if (c == keys::kExtended && scan == keys::kDown) {
        downFlag = 1;
    } else {
        return 0;
    }
    return 1;
}

// The first typed character replaces the text; blanks and Backspace keep it.
int TextFieldClass::keepsText(int c) const {
    return c == keys::kBlank || c == keys::kBackspace;
}

// The cursor keys leave firstKeyClears alone, so a character typed after Home can still replace
// the whole text.
void TextFieldClass::editKey(int c, int scan) {
    const int end = column + width - 1;
    if (c == keys::kBackspace) {
        firstKeyClears = 0;
        backspace();
        return;
    }
    if (c != keys::kExtended) {
        firstKeyClears = 0;
        typeCharacter(static_cast<char>(c));
        return;
    }
    switch (scan) {
        case keys::kHome:
            cursorColumn = column;
            break;
        case keys::kEnd: {
            const int atEnd = column + length();
            // Five characters in a field of 5 at column 10 give 15, held back to cell 14.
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
}

void TextFieldClass::deleteUnderCursor() {
    const int len = length();
    // Past the last character there is nothing to delete; an empty text ends here too.
    if (cursorColumn > column + len - 1) {
        beep();
        return;
    }
    globalMouse.hide();
    // The shortened text no longer covers its old last cell.
    writeText(column + len - 1, " ");
    deleteCharAt(textBuffer, cursorColumn - column + 1);
    ui::waitForRetraceInProgress();
    writeText(column, textBuffer);
    globalMouse.show();
    placeCursor(cursorColumn);
}

void TextFieldClass::backspace() {
    const int len = length();
    // At the end of the text the last character is simply cut off; elsewhere the rest must close
    // up.
    if (cursorColumn == column + len && len > 0) {
        globalMouse.hide();
        textBuffer[len - 1] = '\0';
        ui::waitForRetraceInProgress();
        writeText(column + len - 1, " ");
        writeText(column, textBuffer);
        cursorColumn = static_cast<int16_t>(column + len - 1);
        placeCursor(cursorColumn);
        globalMouse.show();
    } else if (cursorColumn == column) {
        beep();
    } else {
        globalMouse.hide();
        ui::waitForRetraceInProgress();
        writeText(column + len - 1, " ");
        // Column 10 and cursor 12 give position 2, counted from 1: the character left of the
        // cursor.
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
        // There was room for one more character, so this step cannot leave the bar.
        ++cursorColumn;
    }
    globalMouse.hide();
    ui::waitForRetraceInProgress();
    writeText(column, textBuffer);
    placeCursor(cursorColumn);
    globalMouse.show();
}

void TextFieldClass::edit() {
    clearExitFlags();
    while (!editEnded()) step();
}

// Tab, Up and Down still set their flags here but do not end the loop.
void TextFieldClass::editUntilEnterOrEsc() {
    escFlag = 0;
    enterFlag = 0;
    tabFlag = 0;
    while (!enterFlag && !escFlag) step();
}

// A click sets no flag; with the button already down on entry, no key is read and all flags are 0.
void TextFieldClass::editOrClick() {
    clearExitFlags();
    while (!editEnded() && !globalMouse.leftButtonDown()) step();
}
