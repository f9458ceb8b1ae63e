// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/palette_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/terminal/terminal_kind.h"

namespace host {

// Builds the escape strings that set and put back terminal palette entries, and picks the colour
// mode of a run. paletteUpdate notes what it emits in the caller's `sent`, entriesSet turns that
// record into entry numbers, and paletteRestore undoes those. Nothing here writes to the terminal,
// so a caller that drops an update leaves `sent` ahead of what the terminal has.
std::string paletteUpdate(const TerminalPalette& wanted, TerminalPalette& sent) {
    std::string out;
    for (int index = 0; index < static_cast<int>(wanted.size()); ++index) {
        // An entry no longer wanted keeps its colour in `sent`, so entriesSet still lists it for
        // the restore.
        if (!wanted[index] || sent[index] == wanted[index]) continue;
        const Rgb8 c = *wanted[index];
        sent[index] = c;
        char entry[32];
        // Entry 7 in grey AA AA AA gives ";7;#aaaaaa".
        std::snprintf(entry, sizeof entry, ";%d;#%02x%02x%02x", index, c.red, c.green, c.blue);
        out += "\x1b]4";
        out += entry;
        out += "\x1b\\";
    }
    return out;
}

std::string paletteRestore(const std::vector<int>& entries, const TerminalColours& before) {
    std::string out;
    for (int entry : entries) {
        const std::string number = std::to_string(entry);
        // The reset goes first; after the told colour it would undo it.
        out += "\x1b]104;" + number + "\x1b\\";
        if (!before.entries[entry].empty())
            out += "\x1b]4;" + number + ";" + before.entries[entry] + "\x1b\\";
    }
    if (entries.empty()) return out;
    if (!before.foreground.empty()) out += "\x1b]110\x1b\\\x1b]10;" + before.foreground + "\x1b\\";
    if (!before.background.empty()) out += "\x1b]111\x1b\\\x1b]11;" + before.background + "\x1b\\";
    return out;
}

std::vector<int> entriesSet(const TerminalPalette& sent) {
    std::vector<int> entries;
    for (int entry = 0; entry < static_cast<int>(sent.size()); ++entry)
        if (sent[entry]) entries.push_back(entry);
    return entries;
}

ColourMode chooseColourMode(ColourMode requested, const TerminalAnswers& answers,
                            const char* colorterm, const char* term,
                            std::optional<int> terminfoColours) {
    // An explicit request wins even over a terminfo entry with fewer than 8 colours.
    if (requested != ColourMode::Auto) return requested;
    if ((terminfoColours && *terminfoColours < 8) || saysMonochrome(answers))
        return ColourMode::Mono;
    if (answers.palette && drawsWithPalette(answers)) return ColourMode::Palette;
    if (hasTrueColour(answers)) return ColourMode::TrueColour;
    const ColourMode mode = resolveColourMode(requested, colorterm, term);
    // Only a 16-colour result is raised; Mono stays Mono.
    if (mode == ColourMode::Colours16 && has256Colours(answers)) return ColourMode::Colours256;
    return mode;
}

ColourMode modeWithoutPalette(ColourMode mode, const char* colorterm, const char* term) {
    if (mode != ColourMode::Palette) return mode;
    // Auto is passed, not `mode`, so that the environment decides afresh.
    return resolveColourMode(ColourMode::Auto, colorterm, term);
}

}  // namespace host
