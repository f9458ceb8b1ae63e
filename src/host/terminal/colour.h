// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Terminal colours: what the emulated screen's colours become in each of the terminal's colour
// modes, and the SGR parameters that select them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/colour_mode.h"
#include "pc/vga.h"

namespace host {

struct Rgb8 {
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(Rgb8, Rgb8) = default;
};

// A DAC entry as the eye sees it: 6 bits a component stretched to 8.
inline Rgb8 toRgb8(pc::Rgb6 c) {
    auto widen = [](uint8_t v) { return static_cast<uint8_t>((v & 0x3F) << 2 | (v & 0x3F) >> 4); };
    return {widen(c.red), widen(c.green), widen(c.blue)};
}

// One colour as the terminal is told it: its default, an index (of 16 or 256), or 24-bit; or,
// in the palette mode, a mix of two text colours that the frame writer gives a palette entry of
// its own (value: the two colour numbers and the first one's share, see mixColour).
struct TermColour {
    enum class Kind : uint8_t { Default, Index16, Index256, Direct, Mix };
    Kind kind = Kind::Default;
    uint32_t value = 0;  // index, 0xRRGGBB, or the mix
    friend bool operator==(TermColour, TermColour) = default;
};

// `a` and `b` mixed, `a` by `shareOfA` 255ths.
Rgb8 mixRgb(Rgb8 a, Rgb8 b, uint8_t shareOfA);

// Text colour numbers `a` and `b` (0-15) mixed, `a` by `shareOfA` 255ths.
inline TermColour mixColour(int a, int b, uint8_t shareOfA) {
    return {TermColour::Kind::Mix, static_cast<uint32_t>((a & 15) | (b & 15) << 4 | shareOfA << 8)};
}
// What a Mix shows with the text colours `text` (by colour number).
template <typename TextColours>
Rgb8 mixRgb(TermColour mix, const TextColours& text) {
    return mixRgb(text[mix.value & 15], text[mix.value >> 4 & 15],
                  static_cast<uint8_t>(mix.value >> 8));
}

// The mode to use: `requested` unless Auto, else what COLORTERM and TERM say the terminal does.
ColourMode resolveColourMode(ColourMode requested, const char* colorterm, const char* term);

// The terminal colour for a resolved screen colour. `textColour` (0-15) is the attribute's own
// colour number, which the Ansi mode shows in the terminal's theme.
TermColour quantise(Rgb8 colour, int textColour, ColourMode mode);

// The 16 colours of the VGA's default palette, by text colour number.
Rgb8 defaultTextColour(int textColour);

// The terminal's colour index (0-15, SGR's order) that shows text colour `textColour`.
int ansiIndex(int textColour);

// Appends the SGR parameters (without the introducer or the final 'm') for `c`.
void appendSgrColour(std::string& out, TermColour c, bool background);

}  // namespace host
