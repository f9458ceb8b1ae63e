// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's two crunched screens.

#include <cstdint>

extern const uint8_t titlePicture[];
extern const uint16_t titlePictureLength;  // 43 rows of 80 cells, for the 80x50 mode
extern const uint8_t formScreen[];
extern const uint16_t formScreenLength;  // 23 rows of 80 cells, for the 80x25 mode
