// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What stays on the terminal's normal screen after the run: the rows of the last emulated
// screen down to the last one that shows anything, in their colours, as a DOS user saw them;
// the console's own grey-on-black lines in the terminal's own colours.

#include <string>

#include "host/terminal/glyph_encoder.h"
#include "host/terminal/screen_image.h"

namespace host {

// Rows ended by "\r\n" with the colours reset; at most `termColumns` cells a row, and at most
// one row fewer than `termRows` (the last ones), so that all of it stays in sight with the
// shell's prompt below and nothing goes into the terminal's scrollback.
std::string finalScreenText(const ScreenImage& image, ColourMode mode, int termColumns,
                            int termRows, GlyphEncoder encoder = {});

}  // namespace host
