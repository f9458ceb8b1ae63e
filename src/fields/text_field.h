// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A single-line entry field written straight into the text screen: a bar of `width` cells at
// a fixed position, at most 80 characters, edited key by key. The edit loops end on an exit key
// and leave a flag telling which one. Number and date fields derive from it: every kind shares
// the key step and the edit loops and differs only in the hooks below, so a form drives any
// field through this one interface.

#include <cstdint>

class TextFieldClass {
  public:
    static constexpr int kMaxText = 80;

    // Resets the mouse driver once in the program; sets no member (setUp does).
    TextFieldClass();
    virtual ~TextFieldClass() = default;

    void setUp(int column, int row, int width, int upperCase);
    void setColours(int foreground, int background);
    void draw();
    // One key (if one waits and Alt is up), after drawing the field if it is not on the screen.
    void step();
    virtual void edit();
    void editUntilEnterOrEsc();
    void editOrClick();

    int escPressed() const { return escFlag; }
    int enterPressed() const { return enterFlag; }
    int tabPressed() const { return tabFlag; }
    int upPressed() const { return upFlag; }
    int downPressed() const { return downFlag; }
    int isDrawn() const { return drawn; }
    int isBarPainted() const { return barPainted; }

    char* text() { return textBuffer; }
    // Keeps only what fits the field (its width, at most 80 characters).
    void setText(const char* newText);
    void clear();
    void paintBar();
    void erase(int eraseBackground);
    int isMouseOver();

  protected:
    // What each kind of field does its own way.
    virtual void writeContents();  // the text, in the bar painted already
    virtual int cursorCell() const { return cursorColumn; }
    virtual int tabEndsEdit() const { return 1; }
    // Keys that a first key replacing the text lets pass (an exit or extended key always does).
    virtual int keepsText(int c) const;
    virtual void editKey(int c, int scan);  // a key that is no exit key

    int length() const;
    int editEnded() const {
        return enterFlag || escFlag || upFlag || downFlag || (tabFlag && tabEndsEdit());
    }
    int takeExitKey(int c, int scan);
    void clearExitFlags();
    void writeText(int atColumn, const char* what);  // in the field's colours
    void paintBarOnce();  // after a retrace wait, unless it is on the screen already
    void placeCursor(int atColumn);
    void deleteUnderCursor();
    void backspace();
    void typeCharacter(char c);

    char textBuffer[kMaxText + 1];
    char blankBar[kMaxText + 1];
    int16_t cursorColumn;
    int16_t column;
    int16_t row;
    int16_t width;
    int16_t upperCase;
    int16_t escFlag;
    int16_t enterFlag;
    int16_t tabFlag;
    int16_t upFlag;
    int16_t downFlag;
    int16_t drawn;
    int16_t barPainted;
    int16_t firstKeyClears;
    int16_t foreground;
    int16_t background;
};
