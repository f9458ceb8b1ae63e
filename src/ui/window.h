// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// WindowClass: a framed rectangle on the text screen with an optional title in its top edge and
// an optional drop shadow; opening saves the screen it covers and closing puts it back.

#include <cstdint>

#include "ui/toolkit_state.h"  // boxChars

class WindowClass {
  public:
    WindowClass();  // saved background null; resets the mouse driver once per program
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    void setUp(int left, int top, int right, int bottom, int frameColour, int background,
               int shadow, int shadowAttribute, int shadowSide);
    void open();
    void openExploding();
    void close();
    void drawFrame();
    void clearInside();
    void setTitle(const char* text);
    int hasTitle() const { return titled; }
    void setFrameStyle(int newStyle) { style = static_cast<int16_t>(newStyle); }
    int frameStyle() const { return style; }
    void selectBoxChars();
    void setFrameColour(int colour);
    void setBackColour(int colour);
    int frameColour() const { return foreground; }
    int backColour() const { return background; }
    int isOpen() const { return shown; }
    void freeBackground();
    void writeInside(int dx, int dy, int foregroundColour, int backgroundColour, const char* text);
    void writeCenteredInside(int dy, int foregroundColour, int backgroundColour, const char* text);
    void drawDivider(int orientation, int doubleLine, int offset);
    int isMouseOver();

    // Copies the covered rectangle (frame and shadow) into the saved background, allocating the
    // buffer first when there is none or it is too small for the current geometry. Without a
    // buffer (no memory) nothing is saved and a later close leaves the screen as it is.
    void saveBackground();
    // Gets a buffer of saveSize bytes unless the one held is big enough already.
    void allocateBackground();

    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    int16_t foreground;       // the frame colour: frame, title and brackets
    int16_t background;       // behind the frame, the title and the inside
    int16_t shadow;           // 0: none
    int16_t shadowAttribute;  // its low byte is the whole attribute of a shadow cell
    int16_t shadowSide;       // 0: to the left and below; otherwise to the right and below
    uint16_t saveSize;        // bytes of the covered rectangle
    char title[15];           // at most 14 characters
    int16_t titled;
    int16_t style;  // 1: double-line frame; anything else: single
    int16_t shown;
    uint8_t* savedBackground;

    // Beyond the window's own record: what the buffer can hold, and whether it holds the
    // rectangle that a close should put back.
    uint16_t savedBackgroundBytes;
    int16_t backgroundSaved;

  protected:
    struct Rectangle {
        int left, top, right, bottom;
    };
    Rectangle coveredRectangle() const;
    void computeSaveSize();
};
