// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's colour modes and their names on the command line. Apart from the colour
// conversions so that a build without the terminal host still reads --colors.

#include <optional>
#include <string_view>

namespace host {

// Palette: the 16 indexed colours, the terminal's entries set to the DAC's colours (OSC 4).
// Mono: no colours; reverse video where the background is lit, bold for bright text.
enum class ColourMode { Auto, TrueColour, Colours256, Colours16, Ansi, Palette, Mono };

// "truecolor", "256", "16", "ansi", "palette" or "mono" (the --colors values); nothing for
// another name.
std::optional<ColourMode> colourModeFromName(std::string_view name);

}  // namespace host
