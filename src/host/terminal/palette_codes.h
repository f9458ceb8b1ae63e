// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's own 16-colour palette in the palette colour mode: the OSC 4 updates that set
// its entries to the VGA's colours, which terminals are known to honour them and their reset,
// and what to draw in once the palette is put back.

#include <array>
#include <optional>
#include <string>

#include "host/terminal/colour.h"

namespace host {

// The colour of each text colour number (0-15), as the attribute palette and the DAC show it.
using TextPalette = std::array<Rgb8, 16>;

// Colours of the terminal's 256 palette entries, by entry (the 16 colours in SGR's order, then
// the 256-colour entries): what a frame wants (empty: left as it is), or what the entries were
// last set to (empty: not known).
using TerminalPalette = std::array<std::optional<Rgb8>, 256>;

// One OSC 4 that sets the wanted entries whose colour differs from `sent` (nothing when none
// does), and notes them in `sent`.
std::string paletteUpdate(const TerminalPalette& wanted, TerminalPalette& sent);

// Puts the terminal's whole palette (all 256 entries) back to its own colours.
constexpr const char* kPaletteReset = "\x1b]104\x1b\\";

// What the environment says of the terminal: palette mode only where it is known that the
// terminal shows OSC 4's colours and puts them back with OSC 104: xterm (XTERM_VERSION; every
// xterm of this century) and tmux 3.3 or later (TERM_PROGRAM, TERM_PROGRAM_VERSION), which
// keeps a palette per pane and draws it in the colours of the terminal outside.
struct TerminalIdentity {
    const char* term = nullptr;
    const char* termProgram = nullptr;
    const char* termProgramVersion = nullptr;
    const char* xtermVersion = nullptr;
    bool otherTerminal = false;  // another terminal's own variable is set (VTE_VERSION, ...)
};
bool honoursPaletteCodes(const TerminalIdentity& identity);
TerminalIdentity terminalIdentityFromEnvironment();

// The colour mode for text written after the palette is put back (the screen left behind).
ColourMode modeWithoutPalette(ColourMode mode, const char* colorterm, const char* term);

}  // namespace host
