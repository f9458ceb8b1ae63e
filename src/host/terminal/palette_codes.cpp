// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/palette_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

// Builds the escape text for changed palette entries and chooses the colour mode for the run and
// for after it.
std::string paletteUpdate(const TerminalPalette& wanted, TerminalPalette& sent) {
    std::string out;
    for (int index = 0; index < static_cast<int>(wanted.size()); ++index) {
        // An entry not yet known in `sent` compares unequal, so it is sent.
        if (!wanted[index] || sent[index] == wanted[index]) continue;
        const Rgb8 c = *wanted[index];
        sent[index] = c;
        char entry[32];
        std::snprintf(entry, sizeof entry, ";%d;#%02x%02x%02x", index, c.red, c.green, c.blue);
        // The introducer goes out once, before the first changed entry; later ones just append.
        out += out.empty() ? "\x1b]4" : "";
        out += entry;
    }
    if (!out.empty()) out += "\x1b\\";
    return out;
}

ColourMode chooseColourMode(ColourMode requested, const TerminalAnswers& answers,
                            const char* colorterm, const char* term) {
    if (requested == ColourMode::Auto && answers.palette) return ColourMode::Palette;
    return resolveColourMode(requested, colorterm, term);
}

ColourMode modeWithoutPalette(ColourMode mode, const char* colorterm, const char* term) {
    if (mode != ColourMode::Palette) return mode;
    // Going straight to the environment strings bypasses the terminal's answer, which could choose
    // the palette again.
    return resolveColourMode(ColourMode::Auto, colorterm, term);
}

}  // namespace host
