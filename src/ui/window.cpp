// SPDX-License-Identifier: GPL-2.0-or-later
// WindowClass: life cycle, opening and closing with the saved background, the inside.

#include "ui/window.h"

#include <cstring>

#include "pc/api/conio.h"
#include "ui/background_buffer.h"
#include "ui/mouse.h"
#include "ui/vertical_retrace.h"

WindowClass::WindowClass() : savedBackground(nullptr), savedBackgroundBytes(0), backgroundSaved(0) {
    if (mouseInitialized == 0) globalMouse.initialize();
}

WindowClass::~WindowClass() {
    if (savedBackground != nullptr) freeBackground();
}

void WindowClass::setUp(int newLeft, int newTop, int newRight, int newBottom, int frameColour,
                        int backgroundColour, int withShadow, int newShadowAttribute,
                        int newShadowSide) {
    left = static_cast<int16_t>(newLeft);
    top = static_cast<int16_t>(newTop);
    right = static_cast<int16_t>(newRight);
    bottom = static_cast<int16_t>(newBottom);
    foreground = static_cast<int16_t>(frameColour);
    background = static_cast<int16_t>(backgroundColour);
    shadow = static_cast<int16_t>(withShadow);
    shadowAttribute = static_cast<int16_t>(newShadowAttribute);
    shadowSide = static_cast<int16_t>(newShadowSide);
    std::memset(title, 0, sizeof title);
    titled = 0;
    style = 0;
    shown = 0;
    backgroundSaved = 0;  // a saved rectangle of the old geometry no longer fits the window
    computeSaveSize();
}

// With a shadow the covered rectangle is one row taller and two columns wider.
void WindowClass::computeSaveSize() {
    const int rows = bottom - top + (shadow != 0 ? 2 : 1);
    const int columns = right - left + (shadow != 0 ? 3 : 1);
    saveSize = static_cast<uint16_t>(rows * columns * 2);
}

// The frame, and with a shadow two columns to its side and one row below it.
WindowClass::Rectangle WindowClass::coveredRectangle() const {
    Rectangle covered{left, top, right, bottom};
    if (shadow != 0) {
        covered.bottom = bottom + 1;
        if (shadowSide == 0) {
            covered.left = left - 2;
        } else {
            covered.right = right + 2;
        }
    }
    return covered;
}

void WindowClass::allocateBackground() {
    if (savedBackground != nullptr && savedBackgroundBytes >= saveSize) return;
    if (savedBackground != nullptr) freeBackground();
    savedBackground = ui::allocateBackgroundBuffer(saveSize);
    savedBackgroundBytes = savedBackground != nullptr ? saveSize : 0;
}

void WindowClass::saveBackground() {
    allocateBackground();
    backgroundSaved = 0;
    if (savedBackground == nullptr) return;
    // A rectangle off the screen is not copied, and then there is nothing to put back.
    const Rectangle covered = coveredRectangle();
    backgroundSaved = static_cast<int16_t>(pc::gettext(covered.left, covered.top, covered.right,
                                                       covered.bottom, savedBackground) != 0);
}

void WindowClass::open() {
    globalMouse.hide();
    saveBackground();
    clearInside();
    drawFrame();
    shown = 1;
    globalMouse.show();
}

// Grows from the vertical centre line: every step a full-height window two columns wider than
// the one before, the last one at the real size.
void WindowClass::openExploding() {
    globalMouse.hide();
    saveBackground();
    const int16_t realLeft = left;
    const int16_t realRight = right;
    int steps = (realRight - realLeft) / 2 - 2;
    if (steps < 0) steps = 0;
    for (int k = steps; k >= 0; --k) {
        left = static_cast<int16_t>(realLeft + k);
        right = static_cast<int16_t>(realRight - k);
        clearInside();
        drawFrame();
    }
    left = realLeft;
    right = realRight;
    shown = 1;
    globalMouse.show();
}

// A window never opened has nothing to put back, so closing it does nothing; one opened without
// a buffer is marked closed and leaves the screen as it is.
void WindowClass::close() {
    if (shown == 0 && backgroundSaved == 0) return;
    globalMouse.hide();
    if (backgroundSaved != 0) {
        const Rectangle covered = coveredRectangle();
        ui::waitForRetraceInProgress();
        pc::puttext(covered.left, covered.top, covered.right, covered.bottom, savedBackground);
    }
    shown = 0;
    globalMouse.show();
}

// Through the console library in a console window set to the inside; the console keeps the
// window's background as its text background afterwards.
void WindowClass::clearInside() {
    pc::text_info previous{};
    pc::gettextinfo(&previous);
    pc::window(left + 1, top + 1, right - 1, bottom - 1);
    pc::textbackground(background);
    ui::waitForRetraceInProgress();
    pc::clrscr();
    pc::window(previous.winleft, previous.wintop, previous.winright, previous.winbottom);
}

void WindowClass::setTitle(const char* text) {
    std::memset(title, 0, sizeof title);
    std::strncpy(title, text, sizeof title - 1);  // at most 14 characters fit the record
    titled = title[0] != '\0' ? 1 : 0;
}

void WindowClass::setFrameColour(int colour) {
    globalMouse.hide();
    foreground = static_cast<int16_t>(colour);
    drawFrame();
    globalMouse.show();
}

void WindowClass::setBackColour(int colour) {
    globalMouse.hide();
    background = static_cast<int16_t>(colour);
    clearInside();
    globalMouse.show();
}

void WindowClass::freeBackground() {
    ui::freeBackgroundBuffer(savedBackground);
    savedBackground = nullptr;
    savedBackgroundBytes = 0;
    backgroundSaved = 0;
}
