#include "fields/number_field.h"

#include <cstring>

#include "fields/key_codes.h"
#include "pc/conio.h"
#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/vertical_retrace.h"

void NumberFieldClass::setUp(int atColumn, int atRow, int digits, int fractions) {
    TextFieldClass::setUp(atColumn, atRow, digits, 0);
    allowFraction = static_cast<int16_t>(fractions);
    rightEdge = static_cast<int16_t>(atColumn + digits - 1);
}

void NumberFieldClass::draw() {
    escFlag = 0;
    enterFlag = 0;
    globalMouse.hide();
    paintBarOnce();
    ui::waitForRetrace();
    writeRightAligned();
    drawn = 1;
    globalMouse.show();
}

void NumberFieldClass::writeRightAligned() {
    const int len = length();
    if (len > 0) writeText(rightEdge - len + 1, textBuffer);
}

void NumberFieldClass::step() {
    if (drawn == 0) draw();
    placeCursor(rightEdge);
    if (pc::kbhit() == 0) return;
    if (altDown()) return;  // the key waits in the buffer until Alt is released
    const int c = pc::getch();
    const int scan = c == keys::kExtended ? pc::getch() : 0;

    // Any first key but an exit or extended key empties the field, a blank or Backspace too.
    if (firstKeyClears == 1 && c != keys::kEnter && c != keys::kEsc && c != keys::kExtended &&
        c != keys::kTab) {
        clear();
        barPainted = 0;
        draw();
    }

    switch (c) {
        case keys::kEnter:
            enterFlag = 1;
            break;
        case keys::kEsc:
            escFlag = 1;
            break;
        case keys::kTab:
            tabFlag = 1;
            drawn = 0;
            break;
        case keys::kBackspace:
            firstKeyClears = 0;
            removeLast();
            break;
        case keys::kExtended:
            switch (scan) {
                case keys::kUp:
                    upFlag = 1;
                    break;
                case keys::kDown:
                    downFlag = 1;
                    break;
                case keys::kLeft:
                case keys::kDel:
                    firstKeyClears = 0;
                    removeLast();
                    break;
                default:
                    break;  // Home, End, Right and the rest: nothing
            }
            break;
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
    if (len >= width) {
        beep();
        return;
    }
    textBuffer[len] = c;
    textBuffer[len + 1] = '\0';
    globalMouse.hide();
    ui::waitForRetrace();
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
    deleteCharAt(textBuffer, len);
    globalMouse.hide();
    ui::waitForRetrace();
    writeText(rightEdge - (len - 1), " ");  // the cell that held the leftmost character
    writeRightAligned();
    placeCursor(rightEdge);
    globalMouse.show();
}

void NumberFieldClass::edit() {
    clearExitFlags();
    while (!anyEndingFlag()) step();
}

void NumberFieldClass::editUntilEnterOrEsc() {
    escFlag = 0;
    enterFlag = 0;
    tabFlag = 0;
    while (!enterFlag && !escFlag) step();
}

void NumberFieldClass::editOrClick() {
    clearExitFlags();
    while (!anyEndingFlag() && !globalMouse.leftButtonDown()) step();
}
