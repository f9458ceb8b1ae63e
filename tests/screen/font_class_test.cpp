// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/font_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "pc/api/conio.h"
#include "pc/rom_fonts.h"
#include "screen/program_font.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;
using screen_test::videoCallsOf;

// A font whose every glyph differs from the built-in ones: glyph k, line j.
std::vector<uint8_t> testFont(int height) {
    // Glyphs lie one after another, height bytes each. Because 7 is odd, k * 7 differs modulo 256
    // for all 256 codes, so any two glyphs differ in each of their lines and a glyph loaded to the
    // wrong code is noticed.
    std::vector<uint8_t> table(256 * height);
    for (int k = 0; k < 256; ++k)
        for (int j = 0; j < height; ++j)
            table[k * height + j] = static_cast<uint8_t>(0x81 ^ (k * 7 + j * 29 + 1));
    return table;
}

class FontTest : public ScreenTest {
  protected:
    // Compares the first height bytes of the glyph the VGA now holds, so it shows the effect of a
    // load and not just the call that was made.
    bool glyphIs(int code, const uint8_t* lines, int height) {
        return std::memcmp(vga().glyph(static_cast<uint8_t>(code)), lines, height) == 0;
    }
    bool glyphIsRom(int code) { return glyphIs(code, &pc::romFont8x16[code * 16], 16); }
};

TEST_F(FontTest, WithAVgaTheConstructorIsSilent) {
    // The key waits before the constructor runs; if the constructor read a key, the getch at the
    // end would not find 'k'.
    pc_.type("k");
    FontClass font;
    EXPECT_EQ(font.vgaPresent, 1);
    EXPECT_EQ(vgaMissing, 0);
    EXPECT_EQ(pc_.textAt(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(pc::wherex(), 1);
    EXPECT_EQ(pc::wherey(), 1);
    EXPECT_EQ(pc::getch(), 'k');  // no key was taken
}

TEST_F(FontTest, LoadFontReplacesGlyphsZeroTo254AndKeeps255) {
    FontClass font;
    const std::vector<uint8_t> table = testFont(16);
    // Makes sure glyph 255 is the built-in one beforehand, otherwise finding it there afterwards
    // would prove nothing.
    ASSERT_TRUE(glyphIsRom(255));
    // Recording starts after construction, which makes a video call of its own, so the count below
    // covers the load alone.
    machine().recordInterrupts = true;
    font.loadFont(table.data(), 16);

    for (int code = 0; code < 255; ++code)
        EXPECT_TRUE(glyphIs(code, &table[code * 16], 16)) << "glyph " << code;
    EXPECT_TRUE(glyphIsRom(255));
    EXPECT_EQ(vga().rows, 25);

    const std::vector<pc::REGS> calls = videoCalls();
    ASSERT_EQ(calls.size(), 1u);
    const pc::REGS& r = calls[0];
    // BIOS video function 11h, subfunction 10h, loads a user font: CX is the number of glyphs, DX
    // the first code, BL the font block and BH the bytes per glyph. A count of 255 from code 0
    // ends at 254, which is why glyph 255 survives.
    EXPECT_EQ(r.x.ax, 0x1110);
    EXPECT_EQ(r.x.cx, 255);
    EXPECT_EQ(r.x.dx, 0);
    EXPECT_EQ(r.h.bl, 0);
    EXPECT_EQ(r.h.bh, 16);
    // ES:BP points at a copy of the table in machine memory.
    const uint32_t linear = pc::FarAddress{r.x.es, r.x.bp}.linear();
    // 255 glyphs of 16 bytes, the part of the table that the call covers.
    EXPECT_EQ(std::memcmp(machine().memory().data() + linear, table.data(), 255 * 16), 0);
}

TEST_F(FontTest, TheProgramFontTakesCodesZeroTo254) {
    FontClass font;
    font.loadFont16(programFont);
    for (int code = 0; code < 255; ++code)
        EXPECT_TRUE(glyphIs(code, &programFont[code * 16], 16)) << "glyph " << code;
    EXPECT_TRUE(glyphIsRom(255));
    int changed = 0;
    // Some designs may match the built-in ones, so the test asks for more than 200 differences and
    // not for 255.
    for (int code = 0; code < 255; ++code) changed += glyphIsRom(code) ? 0 : 1;
    EXPECT_GT(changed, 200);  // the program's own designs, not the built-in ones
}

TEST_F(FontTest, LoadFontWithHeightEightShowsFiftyRows) {
    FontClass font;
    const std::vector<uint8_t> table = testFont(8);
    font.loadFont(table.data(), 8);
    EXPECT_EQ(vga().charHeight, 8);
    // The 400 scan lines that gave 25 rows of 16 lines give 50 rows of 8.
    EXPECT_EQ(vga().rows, 50);
    for (int code = 0; code < 255; ++code)
        EXPECT_TRUE(glyphIs(code, &table[code * 8], 8)) << "glyph " << code;
}

TEST_F(FontTest, LoadsReuseOneBlockOfMachineMemory) {
    FontClass font;
    const std::vector<uint8_t> first = testFont(16);
    // The same bytes in reverse order, so the second load can be told from the first.
    std::vector<uint8_t> second(first.rbegin(), first.rend());
    machine().recordInterrupts = true;
    font.loadFont16(first.data());
    font.loadFont16(second.data());
    font.loadGlyphOne(first.data(), 16);

    const std::vector<pc::REGS> calls = videoCalls();
    ASSERT_EQ(calls.size(), 3u);
    // The address in ES:BP has to be the same for all three loads, whichever method made them.
    for (const pc::REGS& r : calls) {
        EXPECT_EQ(r.x.es, calls[0].x.es);
        EXPECT_EQ(r.x.bp, calls[0].x.bp);
    }
    // Starts behind code 1, which the last call replaced with a glyph from the first table. The
    // others still show the second table, although the shared block has been used again since.
    for (int code = 2; code < 255; ++code)
        EXPECT_TRUE(glyphIs(code, &second[code * 16], 16)) << "glyph " << code;
}

TEST_F(FontTest, RestoreRomFontBringsBackEveryBuiltInGlyph) {
    FontClass font;
    const std::vector<uint8_t> table = testFont(16);
    font.loadFont(table.data(), 16);
    machine().recordInterrupts = true;
    font.restoreRomFont();

    // Runs to 255, one further than the load tests, as the whole built-in set has to be back.
    for (int code = 0; code < 256; ++code) EXPECT_TRUE(glyphIsRom(code)) << "glyph " << code;
    const std::vector<pc::REGS> calls = videoCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Subfunction 14h loads the ROM's 8x16 font, so no table is passed.
    EXPECT_EQ(calls[0].x.ax, 0x1114);
    EXPECT_EQ(calls[0].h.bl, 0);
}

TEST_F(FontTest, LoadGlyphOneChangesOnlyCodeOne) {
    FontClass font;
    const std::vector<uint8_t> table = testFont(16);
    machine().recordInterrupts = true;
    font.loadGlyphOne(table.data(), 16);

    // The glyph comes from the start of the table: the argument points at one glyph's lines, not
    // at a whole font indexed by code.
    EXPECT_TRUE(glyphIs(1, table.data(), 16));
    for (int code = 0; code < 256; ++code)
        if (code != 1) {
            EXPECT_TRUE(glyphIsRom(code)) << "glyph " << code;
        }
    const std::vector<pc::REGS> calls = videoCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].x.ax, 0x1110);
    EXPECT_EQ(calls[0].x.cx, 1);
    EXPECT_EQ(calls[0].x.dx, 1);
    EXPECT_EQ(calls[0].h.bh, 16);
}

TEST(NoVgaFont, OneMessageOneKeyAndNoFontCallReachesTheBios) {
    // vgaMissing outlives a FontClass object, so the state is reset before this test and again at
    // its end, for the tests that follow.
    resetScreenState();
    test::TestMachine pc(screen_test::profileWithoutVga());
    // The constructor's "press any key" takes 'a'. The 'b' has to be left for the getch after the
    // block, when the font object is already destroyed.
    pc.type("ab");
    pc.machine.recordInterrupts = true;
    {
        FontClass font;
        EXPECT_EQ(font.vgaPresent, 0);
        EXPECT_EQ(vgaMissing, 1);

        const std::string message =
            "FontClass: Sorry, this requires atleast a VGA! Press any key to continue...";
        EXPECT_EQ(pc.textAt(1, 1, 80), message + std::string(80 - message.size(), ' '));
        EXPECT_EQ(pc.textAt(1, 2, 80), std::string(80, ' '));
        EXPECT_EQ(pc::wherex(), 1);  // "\n\r": the start of the next line
        EXPECT_EQ(pc::wherey(), 2);

        // Only the display-combination call so far.
        ASSERT_EQ(videoCallsOf(pc.machine).size(), 1u) << "video calls at construction";
        // Function 1Ah asks the BIOS which display is fitted.
        EXPECT_EQ(videoCallsOf(pc.machine)[0].x.ax, 0x1A00);
        // Empties the log so that the check below sees just the calls made by the four font
        // methods.
        pc.machine.interrupts.clear();

        const std::vector<uint8_t> table = testFont(16);
        font.loadFont(table.data(), 16);
        font.loadFont16(table.data());
        font.loadGlyphOne(table.data(), 16);
        font.restoreRomFont();
        // Without a VGA the methods return without a video call, so callers need not test
        // vgaPresent first.
        EXPECT_TRUE(videoCallsOf(pc.machine).empty());
    }
    EXPECT_EQ(pc::getch(), 'b');  // exactly one key was consumed
    resetScreenState();
}

}  // namespace
