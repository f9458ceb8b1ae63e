// SPDX-License-Identifier: GPL-2.0-or-later
// WindowClass: texts inside the window and the mouse hit test.

#include <cstring>

#include "ui/mouse.h"
#include "ui/primitives.h"
#include "ui/window.h"

void WindowClass::writeInside(int dx, int dy, int foregroundColour, int backgroundColour,
                              const char* text) {
    globalMouse.hide();
    writeAt(left + dx, top + dy, foregroundColour, backgroundColour, text);
    globalMouse.show();
}

void WindowClass::writeCenteredInside(int dy, int foregroundColour, int backgroundColour,
                                      const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    globalMouse.hide();
    writeAt(left + (right - left) / 2 - length / 2, top + dy, foregroundColour, backgroundColour,
            text);
    globalMouse.show();
}

// The driver counts a text cell as 8 x 8 pixels; the frame belongs to the window.
int WindowClass::isMouseOver() {
    globalMouse.readStatus();
    const int column = mouseLastX / 8 + 1;
    const int row = mouseLastY / 8 + 1;
    return left <= column && column <= right && top <= row && row <= bottom ? 1 : 0;
}
