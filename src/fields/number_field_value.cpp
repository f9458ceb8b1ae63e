// SPDX-License-Identifier: GPL-2.0-or-later
// The number field's value as an integer or a floating-point number.

#include <cstdlib>

#include "fields/number_field.h"
#include "ui/primitives.h"

namespace {

// Reads the text as the 16-bit era's atol did: leading white space, an optional sign, the
// digits up to the first other character, no digits giving 0. A value beyond 32 bits wraps
// modulo 2^32, as that library's unchecked arithmetic did (the host's atol would saturate).
int32_t readLong(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    const bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    uint32_t value = 0;
    for (; *s >= '0' && *s <= '9'; ++s) value = value * 10u + static_cast<uint32_t>(*s - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

// The wrong kind of value was asked for: the message stays on the top row.
void complain(const char* message) {
    writeCentered(1, 15, 0, message);  // white on black
    beep();
}

}  // namespace

// A value beyond 16 bits keeps its low 16 bits (wraps), like the 32-bit one above.
int16_t NumberFieldClass::intValue() {
    if (allowFraction != 0) complain("Cannot return int to float variable!");
    return static_cast<int16_t>(static_cast<uint16_t>(readLong(textBuffer)));
}

int32_t NumberFieldClass::longValue() {
    if (allowFraction != 0) complain("Cannot return long to float variable!");
    return readLong(textBuffer);
}

double NumberFieldClass::floatValue() {
    if (allowFraction == 0) complain("Cannot return float to int variable!");
    return std::atof(textBuffer);
}
