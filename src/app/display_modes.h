// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The screen switches of the run: the VGA test, the 80x50 title mode, the closing credits bar.

#include <cstdint>

// 1 when the video BIOS answers the display-combination query, else 0.
int16_t detectVga();
// 80 columns by 50 rows: 400 scan lines, mode 3, the ROM 8x8 font.
void setTitleMode();
// The blue credits bar on the top row, its blue faded in under the yellow text.
void showCreditsBar();
