// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's own palette in the palette colour mode: the OSC 4 updates that set its entries
// to the VGA's colours, when the mode is chosen, the reset, and what to draw in once the
// palette is put back.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/colour.h"
#include "host/terminal/terminal_answers.h"

namespace host {

// The colour of each text colour number (0-15), as the attribute palette and the DAC show it.
using TextPalette = std::array<Rgb8, 16>;

// Colours of the terminal's 256 palette entries, by entry (the 16 colours in SGR's order, then
// the 256-colour entries): what a frame wants (empty: left as it is), or what the entries were
// last set to (empty: not known).
using TerminalPalette = std::array<std::optional<Rgb8>, 256>;

// An OSC 4 for each wanted entry whose colour differs from `sent` (nothing when none does),
// noted in `sent`. One entry an OSC: st keeps only the first of several, alacritty drops an
// OSC that carries 16 of them.
std::string paletteUpdate(const TerminalPalette& wanted, TerminalPalette& sent);

// Puts the terminal's whole palette (all 256 entries) back to its own colours.
constexpr const char* kPaletteReset = "\x1b]104\x1b\\";

// Puts `entries` back as they were: each reset (OSC 104 with its number, one an OSC, as st
// resets only the first) and, where the terminal told its colour before the run, set to that
// colour: rxvt-unicode ignores OSC 104, and a reset is not what was there when the person had
// set the entry. The foreground and background too, where told (mlterm ties its background to
// entry 7).
std::string paletteRestore(const std::vector<int>& entries, const TerminalColours& before);
// The entries `sent` has set.
std::vector<int> entriesSet(const TerminalPalette& sent);

// The colour mode of a run: `requested` unless Auto; else the palette mode where the terminal
// answered the question for a palette entry and draws with what it was told; else 24-bit
// colour where the answers say the terminal has it, else what COLORTERM and TERM say (256
// colours where the answers say so and they say less).
// Mono where terminfo gives `term` fewer than 8 colours (`terminfoColours`, nothing: no entry)
// or the answers say the terminal shows none.
ColourMode chooseColourMode(ColourMode requested, const TerminalAnswers& answers,
                            const char* colorterm, const char* term,
                            std::optional<int> terminfoColours = std::nullopt);

// The colour mode for text written after the palette is put back (the screen left behind).
ColourMode modeWithoutPalette(ColourMode mode, const char* colorterm, const char* term);

}  // namespace host
