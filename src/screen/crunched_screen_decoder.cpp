// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/crunched_screen_decoder.h"

#include "pc/api/dos.h"

void decodeCrunchedScreen(const uint8_t* source, pc::FarAddress destination, uint16_t length,
                          uint32_t destinationBytes) {
    if (length == 0) return;
    // Far pointer arithmetic wraps inside the segment: a region never runs past its end.
    const uint32_t segmentLeft = 0x10000u - destination.offset;
    if (destinationBytes > segmentLeft) destinationBytes = segmentLeft;
    decodeCrunchedCells(source, length, [&](uint32_t cell, uint8_t character, uint8_t attribute) {
        const uint64_t offset = uint64_t{cell} * 2;
        if (offset + 2 > destinationBytes) return;
        const auto at = static_cast<uint32_t>(offset);
        pc::pokeb(destination + at, character);
        pc::pokeb(destination + (at + 1), attribute);
    });
}
