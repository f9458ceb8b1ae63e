// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Crunches a text screen into the byte code that decodeCrunchedCells expands: the inverse of
// the decoder, used by the tools that turn the artwork into the program's data.

#include <cstdint>
#include <span>
#include <vector>

struct ScreenCell {
    uint8_t character = 0x20;
    uint8_t attribute = 0x07;
    friend bool operator==(ScreenCell, ScreenCell) = default;
};

// What a cleared text screen holds: a space, light grey on black.
inline constexpr ScreenCell kClearedCell{0x20, 0x07};

// `cells` holds whole rows of 80. Decoding the result over a screen of `cleared` cells gives
// `cells` back. Colour codes are written only where the attribute changes; repeats become runs
// where that is shorter; cells equal to `cleared` at the end of a row, and whole cleared rows at
// the end, are left out.
std::vector<uint8_t> crunchScreen(std::span<const ScreenCell> cells,
                                  ScreenCell cleared = kClearedCell);

// The number of new-line codes in the byte code (run operands are not codes).
int countNewLines(std::span<const uint8_t> code);

// Appends new-line codes until the byte code holds `total` of them. Decoding is unchanged: a
// new line writes nothing. The program's pictures carry 50 each, as their screens always had.
void padNewLines(std::vector<uint8_t>& code, int total);
