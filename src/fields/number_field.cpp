// SPDX-License-Identifier: GPL-2.0-or-later
#include "fields/number_field.h"

#include <cstring>

#include "fields/key_codes.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

// Edits a number as plain text that grows and shrinks at its right end. The base class's step
// hands editKey each key that is no exit key; append and removeLast change textBuffer first, then
// repaint through writeRightAligned, which sets the text against rightEdge.
void NumberFieldClass::setUp(int atColumn, int atRow, int digits, int fractions) {
    TextFieldClass::setUp(atColumn, atRow, digits, 0);
    allowFraction = static_cast<int16_t>(fractions);
    rightEdge = static_cast<int16_t>(atColumn + digits - 1);
}

void NumberFieldClass::writeRightAligned() {
    const int len = length();
    // With rightEdge 20, "123" starts at 18. An empty text writes nothing, and cells left of the
    // text keep what they showed.
    if (len > 0) writeText(rightEdge - len + 1, textBuffer);
}

// Digits enter at the right end; Backspace, Left and Del take the last character away.
void NumberFieldClass::editKey(int c, int scan) {
    switch (c) {
        case keys::kBackspace:
            firstKeyClears = 0;
            removeLast();
            break;
        case keys::kExtended:
            if (scan == keys::kLeft || scan == keys::kDel) {
                firstKeyClears = 0;
                removeLast();
            }
            break;  // Home, End, Right and the rest: nothing
        case '.':
            firstKeyClears = 0;
            if (allowFraction == 1) {
                append('.');
            } else {
                beep();
            }
            break;
        case '-':
            firstKeyClears = 0;
            append('-');
            break;
        default:
            if (c >= '0' && c <= '9') {
                firstKeyClears = 0;
                append(static_cast<char>(c));
            }
            break;  // anything else is dropped without a beep
    }
}

void NumberFieldClass::append(char c) {
    const int len = length();
    // The sign and the point take cells too: a field of 5 holds "-1.25" and beeps at the next key.
    if (len >= width) {
        beep();
        return;
    }
    textBuffer[len] = c;
    textBuffer[len + 1] = '\0';
    globalMouse.hide();
    ui::waitForRetraceInProgress();
    writeRightAligned();
    placeCursor(rightEdge);
    globalMouse.show();
}

void NumberFieldClass::removeLast() {
    const int len = length();
    if (len == 0) {
        beep();
        return;
    }
    // deleteCharAt counts from 1, so len names the last character.
    deleteCharAt(textBuffer, len);
    globalMouse.hide();
    ui::waitForRetraceInProgress();
    // "123" ending at 20 becomes "12" in 19 and 20, so cell 18 must be blanked.
    writeText(rightEdge - (len - 1), " ");  // the cell that held the leftmost character
    writeRightAligned();
    placeCursor(rightEdge);
    globalMouse.show();
}
