// SPDX-License-Identifier: GPL-2.0-or-later
// The VGA BIOS's cursor emulation: programs written for the 8-line cells of the colour adapter
// give cursor shapes in 8-line terms (6-7 an underline, 0-7 a block); on taller cells the BIOS
// turns them into the same look at the current character height.

#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

constexpr uint32_t kVideoControl = bda::kSegment * 16u + 0x87;  // bit 0 set: no emulation

}  // namespace

CursorLines emulatedCursorShape(uint8_t start, uint8_t end, int charHeight) {
    start &= 0x1F;
    end &= 0x1F;
    if (charHeight <= 8 || end < start || end <= 3) return {start, end};
    const int bottom = charHeight - 1;
    if (end - start <= 2) {
        // A thin cursor keeps its thickness at the bottom of the cell; cells of 14 lines and
        // more keep their last line free, as the VGA's own underline (13-14 of 16) does.
        const int lift = charHeight >= 14 ? 1 : 0;
        return {static_cast<uint8_t>(bottom - (end - start) - lift),
                static_cast<uint8_t>(bottom - lift)};
    }
    // A tall cursor from the top lines is a block to the bottom; one from lower down the lower
    // half of the cell.
    return {static_cast<uint8_t>(start <= 2 ? start : charHeight / 2),
            static_cast<uint8_t>(bottom)};
}

CursorLines underlineCursor(int charHeight) {
    return emulatedCursorShape(6, 7, charHeight);
}

bool cursorEmulationOn(const Machine& machine) {
    return machine.profile().vga && (machine.memory().read8(kVideoControl) & 0x01) == 0;
}

void setCursorEmulation(Machine& machine, bool on) {
    const uint8_t control = machine.memory().read8(kVideoControl);
    machine.memory().write8(kVideoControl,
                            static_cast<uint8_t>(on ? control & ~0x01 : control | 0x01));
}

}  // namespace pc
