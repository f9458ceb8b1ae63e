// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/colour_mode.h"

namespace host {

// The match is exact and case-sensitive, so "Mono" or an empty name gives nothing. "auto" gives
// nothing too: Auto has no name here.
std::optional<ColourMode> colourModeFromName(std::string_view name) {
    if (name == "truecolor") return ColourMode::TrueColour;
    if (name == "256") return ColourMode::Colours256;
    if (name == "16") return ColourMode::Colours16;
    if (name == "ansi") return ColourMode::Ansi;
    if (name == "palette") return ColourMode::Palette;
    if (name == "mono") return ColourMode::Mono;
    return std::nullopt;
}

}  // namespace host
