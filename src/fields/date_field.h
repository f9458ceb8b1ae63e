// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A field for a date month/day/year, two digits each, in the fixed mask "  /  /  ". Digits go
// into the blank cells, the cursor skips the slashes, and an edit left with Enter checks the
// date against the calendar.

#include <cstdint>

#include "fields/text_field.h"

class DateFieldClass : public TextFieldClass {
  public:
    void setUp(int column, int row);
    // Blocks on each key; only Enter and Esc end it.
    void edit() override;
    void validate();
    int isValid();
    // The date as the number YYMMDD.
    int32_t dateNumber() const;

  protected:
    void writeContents() override;  // the cursor stays where the last edit left it

    static constexpr int kCells = 8;
    int isSlashCell(int atColumn) const { return atColumn == column + 2 || atColumn == column + 5; }
    int lastCell() const { return column + kCells - 1; }
    char cellUnderCursor() const;
    void putUnderCursor(char c);
    void redraw();
    void backspace();
    void typeDigit(char digit);
    long pairAt(int index) const;  // the two cells from index, read as a number

    int16_t valid;
};
