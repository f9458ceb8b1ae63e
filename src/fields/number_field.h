#pragma once
// A field for numbers: digits, the minus sign and (when fractions are allowed) the decimal
// point, shown right-aligned so digits enter at the right end of the bar. Tab redraws the field
// and editing goes on.

#include <cstdint>

#include "fields/text_field.h"

class NumberFieldClass : public TextFieldClass {
  public:
    void setUp(int column, int row, int digits, int allowFraction);
    void draw();
    void step();
    void edit();
    void editUntilEnterOrEsc();
    void editOrClick();

    int16_t intValue();
    int32_t longValue();
    double floatValue();

  protected:
    int anyEndingFlag() const { return enterFlag || escFlag || upFlag || downFlag; }
    void writeRightAligned();
    void append(char c);
    void removeLast();

    int16_t allowFraction;
    int16_t rightEdge;
};
