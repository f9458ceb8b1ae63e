// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A field for numbers: digits, the minus sign and (when fractions are allowed) the decimal
// point, shown right-aligned so digits enter at the right end of the bar. Tab redraws the field
// and editing goes on.

#include <cstdint>

#include "fields/text_field.h"

class NumberFieldClass : public TextFieldClass {
  public:
    void setUp(int column, int row, int digits, int allowFraction);

    int16_t intValue();
    int32_t longValue();
    double floatValue();

  protected:
    void writeContents() override { writeRightAligned(); }
    int cursorCell() const override { return rightEdge; }
    int tabEndsEdit() const override { return 0; }
    // Any first key but an exit or extended key empties the field, a blank or Backspace too.
    int keepsText(int) const override { return 0; }
    void editKey(int c, int scan) override;

    void writeRightAligned();
    void append(char c);
    void removeLast();

    int16_t allowFraction;
    int16_t rightEdge;
};
