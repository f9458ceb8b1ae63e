// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupt 0x10, AH = 0x11: the character generator. AL = 0x0n loads glyphs only; AL = 0x1n
// also makes their height the character height, and the rows follow.

#include <algorithm>

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

// AL = 0x00 / 0x10: CX glyphs of BH bytes from ES:BP for codes DX on, into block BL.
bool loadUserGlyphs(Machine& machine, const REGS& r) {
    const int height = r.h.bh;
    if (height < 1 || height > Vga::kGlyphBytes) return false;  // no cell that size
    const FarAddress table{r.x.es, r.x.bp};
    auto& block = machine.vga().fontBlocks[r.h.bl & 7];
    const int first = r.x.dx;
    const int count = std::min<int>(r.x.cx, 256 - std::min(first, 256));
    for (int i = 0; i < count; ++i) {
        const int code = first + i;
        for (int line = 0; line < Vga::kGlyphBytes; ++line) {
            const uint32_t source = static_cast<uint32_t>(i * height + line);
            block[static_cast<size_t>(code * Vga::kGlyphBytes + line)] =
                line < height ? machine.read8((table + source).linear()) : 0;
        }
    }
    return true;
}

void fontInformation(Machine& machine, REGS& r) {
    const uint32_t bdaBase = bda::kSegment * 16u;
    const Memory& memory = machine.memory();
    FarAddress pointer{r.x.es, r.x.bp};
    if (r.h.bh <= 1) {  // the tables interrupt vectors 0x1F and 0x43 point at
        const uint32_t vector = r.h.bh == 0 ? 0x1F * 4 : 0x43 * 4;
        pointer = {static_cast<uint16_t>(memory.read8(vector + 2) | memory.read8(vector + 3) << 8),
                   static_cast<uint16_t>(memory.read8(vector) | memory.read8(vector + 1) << 8)};
    } else if (r.h.bh <= 7) {
        pointer = romFontAddress(r.h.bh);
    }
    r.x.es = pointer.segment;
    r.x.bp = pointer.offset;
    r.x.cx = static_cast<uint16_t>(memory.read8(bdaBase + bda::kCharHeight) |
                                   memory.read8(bdaBase + bda::kCharHeight + 1) << 8);
    r.h.dl = memory.read8(bdaBase + bda::kRowsMinusOne);
}

}  // namespace

void int10Fonts(Machine& machine, REGS& r) {
    Vga& vga = machine.vga();
    const bool setsHeight = (r.h.al & 0xF0) == 0x10;
    int height = 0;
    switch (r.h.al) {
        case 0x00:
        case 0x10:
            if (!loadUserGlyphs(machine, r)) return;
            height = r.h.bh;
            break;
        case 0x01:
        case 0x11:
            loadRomFont8x16(vga, r.h.bl, 14);
            height = 14;
            break;
        case 0x02:
        case 0x12:
            loadRomFont8x8(vga, r.h.bl);
            height = 8;
            break;
        case 0x04:
        case 0x14:
            loadRomFont8x16(vga, r.h.bl, 16);
            height = 16;
            break;
        case 0x30:
            fontInformation(machine, r);
            return;
        default:
            return;  // not a character generator function: registers unchanged
    }
    if (setsHeight) applyCharHeight(machine, height);
    machine.markScreenChanged();
}

}  // namespace pc
