// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in fonts: loaded into the character generator, and visible in the video ROM's
// address range for programs that ask where they are (int 0x10 AX = 0x1130).

#include <algorithm>

#include "pc/machine.h"
#include "pc/rom_fonts.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

constexpr uint16_t kRomSegment = 0xC000;
constexpr uint16_t k8x8Offset = 0x0100;
constexpr uint16_t k8x14Offset = 0x1000;
constexpr uint16_t k8x16Offset = 0x2000;
constexpr uint16_t kNoAlternatesOffset = 0x3000;  // an empty list of 9-dot replacements

// A shorter cell takes the middle lines of the taller glyph: the 8x14 set drops the top and the
// bottom line of the 8x16 one, which keeps the descenders and centres the box lines.
int firstLine(int sourceHeight, int height) {
    return (sourceHeight - height) / 2;
}

void putFont(Machine& machine, uint16_t offset, const uint8_t* glyphs, int sourceHeight,
             int height) {
    const int skip = firstLine(sourceHeight, height);
    const uint32_t base = kRomSegment * 16u + offset;
    for (int code = 0; code < 256; ++code)
        for (int line = 0; line < height; ++line)
            machine.memory().write8(base + static_cast<uint32_t>(code * height + line),
                                    glyphs[code * sourceHeight + skip + line]);
}

void setVector(Machine& machine, int number, FarAddress target) {
    const uint32_t at = static_cast<uint32_t>(number) * 4;
    machine.memory().write8(at, static_cast<uint8_t>(target.offset));
    machine.memory().write8(at + 1, static_cast<uint8_t>(target.offset >> 8));
    machine.memory().write8(at + 2, static_cast<uint8_t>(target.segment));
    machine.memory().write8(at + 3, static_cast<uint8_t>(target.segment >> 8));
}

void loadGlyphs(Vga& vga, int block, const uint8_t* glyphs, int sourceHeight, int height) {
    auto& target = vga.fontBlocks[block & 7];
    std::fill(target.begin(), target.end(), uint8_t{0});
    for (int code = 0; code < 256; ++code)
        std::copy_n(glyphs + code * sourceHeight + firstLine(sourceHeight, height), height,
                    target.begin() + code * Vga::kGlyphBytes);
}

}  // namespace

void installRomFontImages(Machine& machine) {
    putFont(machine, k8x8Offset, romFont8x8, 8, 8);
    putFont(machine, k8x14Offset, romFont8x16, 16, 14);
    putFont(machine, k8x16Offset, romFont8x16, 16, 16);
    machine.memory().write8(kRomSegment * 16u + kNoAlternatesOffset, 0);
    // Interrupt vectors 0x1F and 0x43 point at graphics character tables, as after power-on.
    setVector(machine, 0x1F, {kRomSegment, k8x8Offset + 128 * 8});
    setVector(machine, 0x43, {kRomSegment, k8x16Offset});
}

FarAddress romFontAddress(int pointerSpecifier) {
    switch (pointerSpecifier) {
        case 2:
            return {kRomSegment, k8x14Offset};
        case 3:
            return {kRomSegment, k8x8Offset};
        case 4:
            return {kRomSegment, k8x8Offset + 128 * 8};
        case 6:
            return {kRomSegment, k8x16Offset};
        default:  // 5 and 7: the 9-dot alternates, of which there are none
            return {kRomSegment, kNoAlternatesOffset};
    }
}

void loadRomFont8x16(Vga& vga, int block, int height) {
    loadGlyphs(vga, block, romFont8x16, 16, std::clamp(height, 1, 16));
}

void loadRomFont8x8(Vga& vga, int block) {
    loadGlyphs(vga, block, romFont8x8, 8, 8);
}

}  // namespace pc
