// SPDX-License-Identifier: GPL-2.0-or-later
// The shift-key state from the BIOS keyboard flags, the key buffer, and letter scan codes.

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "ui/primitives.h"

namespace {

// Read afresh at each call: the keyboard interrupt changes the byte at any time.
int keyboardFlag(int bit) {
    return (pc::peekb(0x40, 0x17) >> bit) & 1;
}

}  // namespace

int altDown() {
    return keyboardFlag(3);
}
int ctrlDown() {
    return keyboardFlag(2);
}
int leftShiftDown() {
    return keyboardFlag(1);
}
int rightShiftDown() {
    return keyboardFlag(0);
}

void flushKeys() {
    while (pc::kbhit()) pc::getch();
}

char scanToLetter(int scanCode) {
    // The three letter rows of the PC keyboard, by their first scan code.
    struct LetterRow {
        int firstScanCode;
        const char* letters;
    };
    static constexpr LetterRow kRows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};
    const int code = scanCode & 0xFF;
    for (const LetterRow& letterRow : kRows) {
        const int index = code - letterRow.firstScanCode;
        int length = 0;
        while (letterRow.letters[length] != '\0') ++length;
        if (index >= 0 && index < length) return letterRow.letters[index];
    }
    return 0;
}
