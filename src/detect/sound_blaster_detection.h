// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Looks for a Sound Blaster compatible card by resetting its DSP at each usual base port.

#include <cstdint>

// 1 when a card answered, with its base in `port`; 0 otherwise, with `port` = 0x270.
int16_t detectSoundBlaster(uint16_t& port);
