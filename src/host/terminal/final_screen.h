// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What stays on the terminal's normal screen after the run: the rows of the last emulated
// screen down to the last one that shows anything, in their colours, as a DOS user saw them.

#include <string>

#include "host/terminal/screen_image.h"

namespace host {

// Rows ended by "\r\n" with the colours reset; at most `termColumns` cells a row.
std::string finalScreenText(const ScreenImage& image, ColourMode mode, int termColumns);

}  // namespace host
