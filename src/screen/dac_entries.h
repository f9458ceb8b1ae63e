// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One entry of the VGA colour table (DAC), read and written through its I/O ports.

#include <cstdint>

// Selects `index` at the read index port 0x3C7, then reads red, green and blue from 0x3C9.
void readDacEntry(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
// Selects `index` at the write index port 0x3C8, then writes red, green and blue to 0x3C9.
void writeDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
