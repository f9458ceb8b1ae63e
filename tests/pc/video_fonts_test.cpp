// SPDX-License-Identifier: GPL-2.0-or-later
// The video BIOS character generator: user and ROM font loads, font information.

#include <gtest/gtest.h>

#include <cstring>

#include "pc/rom_fonts.h"
#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

TEST(VideoBios, UserFontLoadsTheGivenGlyphsOnly) {
    test::TestMachine t;
    const pc::FarAddress table = pc::farmalloc(3 * 16);
    for (uint32_t i = 0; i < 3 * 16; ++i) pc::pokeb(table + i, static_cast<uint8_t>(0x80 | i));
    pc::REGS r{};
    r.x.ax = 0x1110;
    r.h.bh = 16;
    r.h.bl = 2;  // block 2
    r.x.cx = 3;
    r.x.dx = 'a';
    r.x.es = table.segment;
    r.x.bp = table.offset;
    call10(r);
    const pc::Vga& vga = t.machine.vga();
    for (int g = 0; g < 3; ++g)
        for (int line = 0; line < 16; ++line)
            EXPECT_EQ(vga.glyph(static_cast<uint8_t>('a' + g), 2)[line], 0x80 | (g * 16 + line));
    EXPECT_EQ(vga.glyph('d', 2)[0], 0);  // the next code is not touched
    EXPECT_EQ(0, std::memcmp(vga.glyph('a', 0), &pc::romFont8x16['a' * 16], 16));  // block 0 kept
}

TEST(VideoBios, LoadingGlyphsZeroToTwoHundredFiftyFourKeepsTheLastGlyph) {
    test::TestMachine t;
    const pc::FarAddress table = pc::farmalloc(256 * 16);
    for (uint32_t i = 0; i < 256 * 16; ++i) pc::pokeb(table + i, 0x5A);
    pc::REGS r{};
    r.x.ax = 0x1110;
    r.h.bh = 16;
    r.x.cx = 255;
    r.x.es = table.segment;
    r.x.bp = table.offset;
    call10(r);
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.glyph(254)[15], 0x5A);
    EXPECT_EQ(0, std::memcmp(vga.glyph(255), &pc::romFont8x16[255 * 16], 16));

    call10(0x1114, 0);
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(
            0, std::memcmp(vga.glyph(static_cast<uint8_t>(code)), &pc::romFont8x16[code * 16], 16))
            << "glyph " << code;
}

TEST(VideoBios, RomFontsLoadTheirGlyphsIntoTheChosenBlock) {
    test::TestMachine t;
    call10(0x1112, 0);
    const pc::Vga& vga = t.machine.vga();
    for (int code = 0; code < 256; ++code) {
        ASSERT_EQ(0,
                  std::memcmp(vga.glyph(static_cast<uint8_t>(code)), &pc::romFont8x8[code * 8], 8));
        ASSERT_EQ(vga.glyph(static_cast<uint8_t>(code))[8], 0);  // nothing left of the 8x16
    }
    call10(0x1104, 3);  // block 3, no recompute
    EXPECT_EQ(0, std::memcmp(vga.glyph('Q', 3), &pc::romFont8x16['Q' * 16], 16));
    EXPECT_EQ(vga.charHeight, 8);
}

// The 8x14 set is the middle of the 8x16 one: the letters keep their descenders, in the cell
// loaded and in the table the ROM pointer shows.
TEST(VideoBios, TheFourteenLineSetKeepsTheDescenders) {
    test::TestMachine t;
    call10(0x1111, 0);
    const pc::Vga& vga = t.machine.vga();
    pc::REGS r{};
    r.x.ax = 0x1130;
    r.h.bh = 2;
    r = call10(r);
    const pc::FarAddress table{r.x.es, r.x.bp};
    for (int code = 0; code < 256; ++code) {
        const uint8_t* full = &pc::romFont8x16[code * 16];
        ASSERT_EQ(0, std::memcmp(vga.glyph(static_cast<uint8_t>(code)), full + 1, 14)) << code;
        for (uint32_t line = 0; line < 14; ++line)
            ASSERT_EQ(pc::peekb(table + static_cast<uint32_t>(code * 14) + line), full[1 + line])
                << code;
    }
    for (char letter : {'g', 'j', 'p', 'q', 'y'}) {
        const uint8_t* glyph = vga.glyph(static_cast<uint8_t>(letter));
        EXPECT_TRUE(glyph[12] || glyph[13]) << letter << " lost its descender";
    }
}

TEST(VideoBios, FontLoadsOutsideTheCodeRangeOrWithImpossibleHeightsAreHarmless) {
    test::TestMachine t;
    const pc::Vga before = t.machine.vga();
    // Height 0 has no cell: nothing happens, and the rows do not divide by zero.
    pc::REGS r{};
    r.x.ax = 0x1110;
    r.h.bh = 0;
    r.x.cx = 10;
    call10(r);
    EXPECT_EQ(t.machine.vga().charHeight, 16);
    EXPECT_EQ(t.machine.vga().fontBlocks, before.fontBlocks);
    // Codes from 250 on, 100 glyphs asked for: 250-255 loaded, from a table at the top of memory.
    r.x.ax = 0x1100;
    r.h.bh = 32;
    r.x.cx = 100;
    r.x.dx = 250;
    r.x.es = 0xFFFF;
    r.x.bp = 0xFFF0;
    call10(r);
    // Codes far beyond 255: nothing.
    r.x.dx = 0xFFFF;
    r.x.cx = 0xFFFF;
    call10(r);
    EXPECT_EQ(0, std::memcmp(t.machine.vga().glyph(249), before.glyph(249), 32));
}

TEST(VideoBios, FontInformationPointsAtTheRomFontsAndTellsTheGeometry) {
    test::TestMachine t;
    call10(0x1112, 0);
    pc::REGS r{};
    r.x.ax = 0x1130;
    r.h.bh = 6;
    r = call10(r);
    EXPECT_EQ(r.x.cx, 8);
    EXPECT_EQ(r.h.dl, 49);
    const pc::FarAddress font{r.x.es, r.x.bp};
    for (uint32_t i = 0; i < 256 * 16; ++i) ASSERT_EQ(pc::peekb(font + i), pc::romFont8x16[i]) << i;
    r.h.bh = 3;
    r.x.ax = 0x1130;
    r = call10(r);
    for (uint32_t i = 0; i < 256 * 8; ++i)
        ASSERT_EQ(pc::peekb(pc::FarAddress{r.x.es, r.x.bp} + i), pc::romFont8x8[i]) << i;
}

}  // namespace
