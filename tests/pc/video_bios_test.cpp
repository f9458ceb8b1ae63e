// The video BIOS: mode sets, scan lines and fonts, palette and DAC, cursor, text functions.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/rom_fonts.h"
#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

pc::Profile profileWithMode(uint8_t mode, bool vga = true) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.videoMode = mode;
    p.vga = vga;
    return p;
}

// ---- Power-on ------------------------------------------------------------------------------

struct PowerOnCase {
    uint8_t profileMode;
    uint8_t mode;
    uint16_t columns;
    uint16_t pageSize;
    uint16_t crtcPort;
    uint32_t textBase;
};

class PowerOn : public ::testing::TestWithParam<PowerOnCase> {};

TEST_P(PowerOn, DataAreaAndBlankTextMemoryForTheStartUpMode) {
    const PowerOnCase c = GetParam();
    test::TestMachine t(profileWithMode(c.profileMode));
    EXPECT_EQ(bda8(pc::bda::kVideoMode), c.mode);
    EXPECT_EQ(bda16(pc::bda::kColumns), c.columns);
    EXPECT_EQ(bda16(pc::bda::kPageSize), c.pageSize);
    EXPECT_EQ(bda16(pc::bda::kCrtcPort), c.crtcPort);
    EXPECT_EQ(bda16(pc::bda::kCursorPosition), 0);
    EXPECT_EQ(bda16(pc::bda::kCursorShape), 0x0607);
    EXPECT_EQ(bda8(pc::bda::kRowsMinusOne), 24);
    EXPECT_EQ(bda16(pc::bda::kCharHeight), 16);
    EXPECT_EQ(bda8(pc::bda::kVideoFlags) & 0x90, 0x10);  // 400 lines
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.videoMode, c.mode);
    EXPECT_EQ(vga.columns, c.columns);
    EXPECT_EQ(vga.rows, 25);
    EXPECT_EQ(vga.textSegment() * 16u, c.textBase);
    for (uint32_t cell = 0; cell < 80 * 25; ++cell) {
        ASSERT_EQ(t.machine.memory().read8(c.textBase + cell * 2), ' ');
        ASSERT_EQ(t.machine.memory().read8(c.textBase + cell * 2 + 1), 0x07);
    }
    EXPECT_EQ(0, std::memcmp(vga.glyph('A'), &pc::romFont8x16['A' * 16], 16));
}

INSTANTIATE_TEST_SUITE_P(Modes, PowerOn,
                         ::testing::Values(PowerOnCase{0, 0, 40, 0x800, 0x3D4, 0xB8000},
                                           PowerOnCase{1, 1, 40, 0x800, 0x3D4, 0xB8000},
                                           PowerOnCase{2, 2, 80, 0x1000, 0x3D4, 0xB8000},
                                           PowerOnCase{3, 3, 80, 0x1000, 0x3D4, 0xB8000},
                                           PowerOnCase{7, 7, 80, 0x1000, 0x3B4, 0xB0000},
                                           // Not a text mode: the machine starts in mode 3.
                                           PowerOnCase{0x13, 3, 80, 0x1000, 0x3D4, 0xB8000}));

// ---- Scan lines, fonts and rows ------------------------------------------------------------

struct Call {
    uint16_t ax, bx;
};

struct GeometryCase {
    const char* name;
    std::vector<Call> calls;
    int rows;
    int charHeight;
    int scanLines;
};

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, RowsAndCharacterHeightFollowScanLinesAndFont) {
    const GeometryCase& c = GetParam();
    test::TestMachine t;
    // A user font of 16 lines for the 0x1110 calls, at ES:BP.
    const pc::FarAddress font = pc::farmalloc(256 * 16);
    for (const Call& call : c.calls) {
        pc::REGS r{};
        r.x.ax = call.ax;
        r.x.bx = call.bx;
        if ((call.ax & 0xFFEF) == 0x1100) {
            r.x.cx = 256;
            r.x.es = font.segment;
            r.x.bp = font.offset;
        }
        call10(r);
    }
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.rows, c.rows);
    EXPECT_EQ(vga.charHeight, c.charHeight);
    EXPECT_EQ(vga.scanLines, c.scanLines);
    EXPECT_EQ(bda8(pc::bda::kRowsMinusOne), c.rows - 1);
    EXPECT_EQ(bda16(pc::bda::kCharHeight), c.charHeight);
    // The page size is the mode's own: a font that changes the rows leaves it.
    EXPECT_EQ(bda16(pc::bda::kPageSize), 0x1000);
    // The console window covers the new screen.
    EXPECT_EQ(t.machine.console().winBottom, c.rows);
    EXPECT_EQ(t.machine.console().winRight, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, Geometry,
    ::testing::Values(
        GeometryCase{"Default", {}, 25, 16, 400},
        GeometryCase{"Title8x8", {{0x1202, 0x30}, {0x0003, 0}, {0x1112, 0}}, 50, 8, 400},
        GeometryCase{"Title8x8ThenUserFont16",
                     {{0x1202, 0x30}, {0x0003, 0}, {0x1112, 0}, {0x1110, 0x1000}},
                     25,
                     16,
                     400},
        GeometryCase{"Rom8x16Back", {{0x1112, 0}, {0x1114, 0}}, 25, 16, 400},
        GeometryCase{"Rom8x14On400", {{0x1111, 0}}, 28, 14, 400},
        GeometryCase{"Lines350", {{0x1201, 0x30}, {0x0003, 0}}, 25, 14, 350},
        GeometryCase{"Lines350With8x8", {{0x1201, 0x30}, {0x0003, 0}, {0x1112, 0}}, 43, 8, 350},
        GeometryCase{"Lines200", {{0x1200, 0x30}, {0x0003, 0}}, 25, 8, 200},
        GeometryCase{"Lines200With8x16", {{0x1200, 0x30}, {0x0003, 0}, {0x1114, 0}}, 12, 16, 200},
        // Scan lines take effect at the next mode set only.
        GeometryCase{"SelectWithoutModeSet", {{0x1200, 0x30}}, 25, 16, 400},
        // The AL = 0x0n loads keep the character height and the rows.
        GeometryCase{
            "LoadsWithoutRecompute", {{0x1102, 0}, {0x1100, 0x0800}, {0x1101, 0}}, 25, 16, 400},
        // A mode set brings back 25 rows after a 50-row screen.
        GeometryCase{"ModeSetAfter8x8", {{0x1112, 0}, {0x0003, 0}}, 25, 16, 400}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(VideoBios, ScanLineSelectAnswersAndRefusesUnknownChoices) {
    test::TestMachine t;
    EXPECT_EQ(call10(0x1202, 0x30).h.al, 0x12);
    const pc::REGS r = call10(0x1205, 0x30);
    EXPECT_EQ(r.x.ax, 0x1205);  // no such choice: unchanged
    EXPECT_EQ(t.machine.vga().nextScanLines, 400);
    EXPECT_EQ(call10(0x1200, 0x30).h.al, 0x12);
    EXPECT_EQ(bda8(pc::bda::kVideoFlags) & 0x90, 0x80);
    call10(0x0003);
    EXPECT_EQ(t.machine.vga().scanLines, 200);
}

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

// ---- Palette and DAC -----------------------------------------------------------------------

pc::Rgb6 rgb(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

void expectDefaultColours(const pc::Vga& vga) {
    const uint8_t expected[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                  0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.palette[i], expected[i]) << i;
    EXPECT_EQ(vga.overscan, 0);
    EXPECT_EQ(vga.dac[0], rgb(0, 0, 0));
    EXPECT_EQ(vga.dac[1], rgb(0, 0, 42));
    EXPECT_EQ(vga.dac[0x14], rgb(42, 21, 0));
    EXPECT_EQ(vga.dac[7], rgb(42, 42, 42));
    EXPECT_EQ(vga.dac[0x38], rgb(21, 21, 21));
    EXPECT_EQ(vga.dac[0x39], rgb(21, 21, 63));
    EXPECT_EQ(vga.dac[0x3E], rgb(63, 63, 21));
    EXPECT_EQ(vga.dac[0x3F], rgb(63, 63, 63));
    EXPECT_EQ(vga.dac[0x10], rgb(0, 21, 0));
    for (int i = 64; i < 256; ++i) ASSERT_EQ(vga.dac[i], vga.dac[i & 63]) << i;
    // The sixteen text colours show the standard shades.
    EXPECT_EQ(vga.textColour(6), rgb(42, 21, 0));
    EXPECT_EQ(vga.textColour(12), rgb(63, 21, 21));
}

TEST(VideoBios, ModeSetRestoresTheDefaultColoursBlinkAndScreen) {
    test::TestMachine t;
    expectDefaultColours(t.machine.vga());
    call10(0x1000, 0x3F01);             // palette register 1 shows DAC 0x3F
    call10(0x1001, 0x0500);             // overscan 5
    call10(0x1010, 0x0001, 0, 0x3F00);  // DAC 1 red 63
    call10(0x1003, 0);                  // bright backgrounds
    call10(0x1201, 0x36);               // screen off
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.palette[1], 0x3F);
    EXPECT_EQ(vga.overscan, 5);
    EXPECT_EQ(vga.dac[1], rgb(63, 0, 0));
    EXPECT_FALSE(vga.blinkEnabled);
    EXPECT_FALSE(vga.screenOn);
    call10(0x0003);
    expectDefaultColours(vga);
    EXPECT_TRUE(vga.blinkEnabled);
    EXPECT_TRUE(vga.screenOn);
}

TEST(VideoBios, PaletteRegistersRoundTripThroughMemory) {
    test::TestMachine t;
    const pc::FarAddress buffer = pc::farmalloc(17);
    for (uint32_t i = 0; i < 17; ++i) pc::pokeb(buffer + i, static_cast<uint8_t>(0x10 + i));
    pc::REGS r{};
    r.x.ax = 0x1002;
    r.x.es = buffer.segment;
    r.x.dx = buffer.offset;
    call10(r);
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.palette[0], 0x10);
    EXPECT_EQ(vga.palette[15], 0x1F);
    EXPECT_EQ(vga.overscan, 0x20);
    EXPECT_EQ(call10(0x1007, 0x0009).h.bh, 0x19);
    EXPECT_EQ(call10(0x1007, 0x0011).h.bh, 0x20);  // register 0x11 is the overscan

    const pc::FarAddress copy = pc::farmalloc(17);
    r.x.ax = 0x1009;
    r.x.es = copy.segment;
    r.x.dx = copy.offset;
    call10(r);
    for (uint32_t i = 0; i < 17; ++i) EXPECT_EQ(pc::peekb(copy + i), 0x10 + i);
}

TEST(VideoBios, SingleDacRegistersAreSetAndReadInSixBits) {
    test::TestMachine t;
    t.machine.markScreenChanged();
    call10(0x1010, 0x0039, 0x2AFF, 0x4100);  // red 0x41, green 0x2A, blue 0xFF
    EXPECT_EQ(t.machine.vga().dac[0x39], rgb(1, 42, 63));
    const pc::REGS r = call10(0x1015, 0x0039);
    EXPECT_EQ(r.h.dh, 1);
    EXPECT_EQ(r.h.ch, 42);
    EXPECT_EQ(r.h.cl, 63);
}

TEST(VideoBios, DacBlocksWrapAtTheLastRegister) {
    test::TestMachine t;
    const pc::FarAddress table = pc::farmalloc(3 * 4);
    for (uint32_t i = 0; i < 12; ++i) pc::pokeb(table + i, static_cast<uint8_t>(i + 1));
    pc::REGS r{};
    r.x.ax = 0x1012;
    r.x.bx = 254;
    r.x.cx = 4;
    r.x.es = table.segment;
    r.x.dx = table.offset;
    call10(r);
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.dac[254], rgb(1, 2, 3));
    EXPECT_EQ(vga.dac[255], rgb(4, 5, 6));
    EXPECT_EQ(vga.dac[0], rgb(7, 8, 9));
    EXPECT_EQ(vga.dac[1], rgb(10, 11, 12));
    EXPECT_EQ(vga.dac[2], rgb(0, 42, 0));

    const pc::FarAddress out = pc::farmalloc(3 * 3);
    r.x.ax = 0x1017;
    r.x.bx = 0;
    r.x.cx = 3;
    r.x.es = out.segment;
    r.x.dx = out.offset;
    call10(r);
    const uint8_t expected[9] = {7, 8, 9, 10, 11, 12, 0, 42, 0};
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(pc::peekb(out + i), expected[i]);
}

TEST(VideoBios, GreyScaleSummingWeighsTheComponents) {
    test::TestMachine t;
    pc::Vga& vga = t.machine.vga();
    vga.dac[10] = rgb(63, 0, 0);    // 18.9 -> 19
    vga.dac[11] = rgb(0, 63, 0);    // 37.17 -> 37
    vga.dac[12] = rgb(0, 0, 63);    // 6.93 -> 7
    vga.dac[13] = rgb(10, 20, 30);  // 3 + 11.8 + 3.3 = 18.1 -> 18
    vga.dac[14] = rgb(63, 0, 0);
    call10(0x101B, 10, 4);
    EXPECT_EQ(vga.dac[10], rgb(19, 19, 19));
    EXPECT_EQ(vga.dac[11], rgb(37, 37, 37));
    EXPECT_EQ(vga.dac[12], rgb(7, 7, 7));
    EXPECT_EQ(vga.dac[13], rgb(18, 18, 18));
    EXPECT_EQ(vga.dac[14], rgb(63, 0, 0));  // past the count
}

TEST(VideoBios, BlinkOrBrightBackgroundAndBorder) {
    test::TestMachine t;
    const pc::Vga& vga = t.machine.vga();
    call10(0x1003, 0);
    EXPECT_FALSE(vga.blinkEnabled);
    call10(0x1003, 7);  // neither choice: kept
    EXPECT_FALSE(vga.blinkEnabled);
    call10(0x1003, 1);
    EXPECT_TRUE(vga.blinkEnabled);
    call10(0x0B00, 0x0004);
    EXPECT_EQ(vga.overscan, 4);
    call10(0x0B00, 0x0100);  // BH = 1: a graphics palette, not the border
    EXPECT_EQ(vga.overscan, 4);
}

TEST(VideoBios, ScreenOffKeepsTextMemoryAndOnComesBack) {
    test::TestMachine t;
    pc::pokeb(0xB800, 0, 'X');
    EXPECT_EQ(call10(0x1201, 0x36).h.al, 0x12);
    EXPECT_FALSE(t.machine.vga().screenOn);
    EXPECT_EQ(t.charAt(1, 1), 'X');
    EXPECT_EQ(call10(0x1200, 0x36).h.al, 0x12);
    EXPECT_TRUE(t.machine.vga().screenOn);
    EXPECT_EQ(call10(0x1207, 0x36).x.ax, 0x1207);  // no such switch
}

TEST(VideoBios, DisplayCombinationAndAdapterInformation) {
    test::TestMachine t;
    pc::REGS r = call10(0x1A00);
    EXPECT_EQ(r.h.al, 0x1A);
    EXPECT_EQ(r.h.bl, 0x08);
    EXPECT_EQ(r.h.bh, 0x00);
    r = call10(0x1200, 0x10);
    EXPECT_EQ(r.h.bh, 0);  // colour
    EXPECT_EQ(r.h.bl, 3);  // 256 KiB
}

// On a plain colour adapter the EGA and VGA functions do not exist.
TEST(VideoBios, ColourAdapterAnswersNoneOfTheVgaFunctions) {
    test::TestMachine t(profileWithMode(3, false));
    const pc::Vga before = t.machine.vga();
    const pc::FarAddress buffer = pc::farmalloc(256 * 16);
    const uint16_t calls[][2] = {{0x1A00, 0}, {0x1202, 0x30}, {0x1201, 0x36},   {0x1200, 0x10},
                                 {0x1112, 0}, {0x1114, 0},    {0x1110, 0x1000}, {0x1130, 0x0600},
                                 {0x1010, 1}, {0x1002, 0},    {0x1003, 0},      {0x1009, 0},
                                 {0x1015, 1}, {0x101B, 0}};
    for (const auto& call : calls) {
        pc::REGS in{};
        in.x.ax = call[0];
        in.x.bx = call[1];
        in.x.cx = 0x1234;
        in.x.dx = 0x5678;
        in.x.es = buffer.segment;
        in.x.bp = 0x0ABC;
        const pc::REGS out = call10(in);
        EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in)) << std::hex << call[0];
    }
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.palette, before.palette);
    EXPECT_EQ(vga.dac, before.dac);
    EXPECT_EQ(vga.fontBlocks, before.fontBlocks);
    EXPECT_EQ(vga.rows, 25);
    EXPECT_EQ(vga.nextScanLines, before.nextScanLines);
    EXPECT_TRUE(vga.blinkEnabled);
    EXPECT_TRUE(vga.screenOn);
    // The text functions still work.
    call10(0x0E41);
    EXPECT_EQ(t.charAt(1, 1), 'A');
    EXPECT_EQ(call10(0x0F00).h.al, 3);
}

// ---- Mode set ------------------------------------------------------------------------------

TEST(VideoBios, ModeSetClearsTheScreenUnlessAskedToKeepIt) {
    test::TestMachine t;
    pc::poke(0xB800, 0, 0x1E41);
    pc::poke(0xB800, 0x7FFE, 0x1E42);  // the last cell of the last page
    call10(0x0083);
    EXPECT_EQ(t.charAt(1, 1), 'A');
    EXPECT_EQ(call10(0x0F00).h.al, 0x83);  // the kept screen shows in the mode query
    call10(0x0003);
    EXPECT_EQ(t.charAt(1, 1), ' ');
    EXPECT_EQ(t.attrAt(1, 1), 0x07);
    EXPECT_EQ(pc::peek(0xB800, 0x7FFE), 0x0720);
    const pc::REGS r = call10(0x0F00);
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(r.h.ah, 80);
    EXPECT_EQ(r.h.bh, 0);
}

TEST(VideoBios, ModeSetResetsCursorWindowAndAnswersModeQuery) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0A14);
    call10(0x0100, 0, 0x2000);
    t.machine.console().winLeft = 10;
    call10(0x0001);
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.columns, 40);
    EXPECT_EQ(vga.cursorColumn, 0);
    EXPECT_EQ(vga.cursorRow, 0);
    EXPECT_TRUE(vga.cursorVisible());
    EXPECT_EQ(bda16(pc::bda::kCursorShape), 0x0607);
    EXPECT_EQ(t.machine.console().winLeft, 1);
    EXPECT_EQ(t.machine.console().winRight, 40);
    EXPECT_EQ(call10(0x0F00).h.ah, 40);
}

TEST(VideoBios, GraphicsModesAreNotSet) {
    test::TestMachine t;
    pc::pokeb(0xB800, 0, 'Z');
    const pc::REGS r = call10(0x0013);
    EXPECT_EQ(r.x.ax, 0x0013);
    EXPECT_EQ(bda8(pc::bda::kVideoMode), 3);
    EXPECT_EQ(t.charAt(1, 1), 'Z');
}

// ---- Cursor --------------------------------------------------------------------------------

// The cursor's shape: tests/pc/cursor_shape_test.cpp.

TEST(VideoBios, CursorPosition) {
    test::TestMachine t;
    const pc::Vga& vga = t.machine.vga();
    call10(0x0200, 0, 0, 0x1834);  // row 24, column 52
    EXPECT_EQ(vga.cursorRow, 24);
    EXPECT_EQ(vga.cursorColumn, 52);
    EXPECT_EQ(bda16(pc::bda::kCursorPosition), 0x1834);
    const pc::REGS r = call10(0x0300);
    EXPECT_EQ(r.x.dx, 0x1834);
    EXPECT_EQ(r.x.cx, 0x0607);
    // Another page's cursor is kept but does not move the one on the screen.
    call10(0x0200, 0x0100, 0, 0x0102);
    EXPECT_EQ(call10(0x0300, 0x0100).x.dx, 0x0102);
    EXPECT_EQ(vga.cursorRow, 24);
}

TEST(VideoBios, FontLoadKeepsTheCursorOnTheScreen) {
    test::TestMachine t;
    call10(0x1112, 0);
    call10(0x0200, 0, 0, 0x3100);  // row 49 on the 50-row screen
    call10(0x1114, 0);
    EXPECT_EQ(t.machine.vga().cursorRow, 24);
}

// ---- Text functions ------------------------------------------------------------------------

TEST(VideoBios, WriteAndReadCellsAtTheCursor) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0203);
    call10(0x0941, 0x001E, 3);  // 'A' in yellow on blue, three times
    call10(0x0A42, 0x0000, 1);  // 'B', attribute kept
    EXPECT_EQ(t.textAt(4, 3, 4), "BAA ");
    EXPECT_EQ(t.attrAt(4, 3), 0x1E);
    EXPECT_EQ(t.attrAt(6, 3), 0x1E);
    EXPECT_EQ(t.attrAt(7, 3), 0x07);
    EXPECT_EQ(t.machine.vga().cursorColumn, 3);
    const pc::REGS r = call10(0x0800);
    EXPECT_EQ(r.h.al, 'B');
    EXPECT_EQ(r.h.ah, 0x1E);
    // A count beyond the screen stops at its last cell.
    call10(0x0200, 0, 0, 0x184F);
    call10(0x0943, 0x0007, 0xFFFF);
    EXPECT_EQ(t.charAt(80, 25), 'C');
    EXPECT_EQ(pc::peekb(0xB800, 4000), ' ');
}

TEST(VideoBios, ScrollWindowUpAndDown) {
    test::TestMachine t;
    for (int row = 0; row < 5; ++row) {
        call10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | 1));
        call10(static_cast<uint16_t>(0x0900 | ('a' + row)), 0x0007, 3);
    }
    call10(0x0601, 0x1F00, 0x0001, 0x0302);  // rows 0-3, columns 1-2, up one line
    EXPECT_EQ(t.textAt(1, 1, 4), " bba");
    EXPECT_EQ(t.textAt(1, 2, 4), " ccb");
    EXPECT_EQ(t.textAt(1, 3, 4), " ddc");
    EXPECT_EQ(t.textAt(1, 4, 4), "   d");
    EXPECT_EQ(t.attrAt(2, 4), 0x1F);
    EXPECT_EQ(t.textAt(1, 5, 4), " eee");
    call10(0x0701, 0x0700, 0x0001, 0x0402);  // rows 0-4 down one line
    EXPECT_EQ(t.textAt(1, 1, 4), "   a");
    EXPECT_EQ(t.textAt(1, 2, 4), " bbb");
    EXPECT_EQ(t.textAt(1, 3, 4), " ccc");
    EXPECT_EQ(t.textAt(1, 5, 4), "   e");
    call10(0x0600, 0x4000, 0x0000, 0xFFFF);  // AL = 0 and a corner beyond: the whole screen
    EXPECT_EQ(t.charAt(80, 25), ' ');
    EXPECT_EQ(t.attrAt(80, 25), 0x40);
    EXPECT_EQ(pc::peekb(0xB800, 4001), 0x07);  // nothing beyond the screen
    call10(0x0600, 0x1700, 0x0505, 0x0404);    // inverted: nothing
    EXPECT_EQ(t.attrAt(5, 5), 0x40);
}

TEST(VideoBios, TeletypeWrapsAndScrollsTheWholeScreen) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0000);
    call10(0x0E5A);                // 'Z' on the top line, to be scrolled away
    call10(0x0200, 0, 0, 0x184E);  // row 24, column 78
    call10(0x0E31);
    call10(0x0E32);  // the last cell: wraps and scrolls
    EXPECT_EQ(t.textAt(79, 24, 2), "12");
    EXPECT_EQ(t.charAt(1, 1), ' ');
    EXPECT_EQ(t.machine.vga().cursorRow, 24);
    EXPECT_EQ(t.machine.vga().cursorColumn, 0);
    call10(0x0E33);
    call10(0x0E08);
    call10(0x0E08);  // not before the left edge
    call10(0x0E34);
    EXPECT_EQ(t.charAt(1, 25), '4');
    call10(0x0E0D);
    call10(0x0E0A);
    EXPECT_EQ(t.charAt(1, 24), '4');
    call10(0x0E07);
    EXPECT_EQ(t.host.tones.size(), 2u);  // a tone, then silence
    EXPECT_EQ(t.host.tones.back(), 0u);
}

TEST(VideoBios, FunctionsTheAdapterLacksLeaveTheRegisters) {
    test::TestMachine t;
    for (const uint16_t ax : std::initializer_list<uint16_t>{0x0400, 0x0C00, 0x1300, 0x1C00, 0xFF00,
                                                             0x10FF, 0x11FF, 0x1A05}) {
        pc::REGS in{};
        in.x.ax = ax;
        in.x.bx = 0x1111;
        in.x.cx = 0x2222;
        in.x.dx = 0x3333;
        const pc::REGS out = call10(in);
        EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in)) << std::hex << ax;
    }
}

TEST(VideoBios, ScreenChangesAreMarked) {
    test::TestMachine t;
    struct Case {
        uint16_t ax, bx, cx, dx;
    };
    const Case cases[] = {{0x1010, 1, 0, 0},      {0x1000, 0x0501, 0, 0}, {0x1112, 0, 0, 0},
                          {0x0100, 0, 0x2000, 0}, {0x0200, 0, 0, 0x0101}, {0x1201, 0x36, 0, 0},
                          {0x0B00, 1, 0, 0},      {0x0E41, 0, 0, 0},      {0x0003, 0, 0, 0}};
    for (const Case& c : cases) {
        t.machine.idle(t.machine.now() + pc::kFramePeriod * 2, pc::WaitReason::Time);
        ASSERT_FALSE(t.machine.screenChanged());
        call10(c.ax, c.bx, c.cx, c.dx);
        EXPECT_TRUE(t.machine.screenChanged()) << std::hex << c.ax;
    }
}

}  // namespace

namespace {

// Far pointers at the top of memory: offsets wrap inside their segment and addresses inside
// 1 MiB, as on an 8086; nothing outside machine memory is touched.
TEST(VideoBios, TablesAtTheTopOfMemoryWrapInsideIt) {
    test::TestMachine t;
    pc::REGS r{};
    r.x.ax = 0x1009;
    r.x.es = 0xFFFF;
    r.x.dx = 0xFFF8;
    call10(r);
    EXPECT_EQ(t.machine.memory().read8(0x0FFE8), 0x00);  // offset 0xFFF8: palette register 0
    EXPECT_EQ(t.machine.memory().read8(0x0FFE9), 0x01);
    EXPECT_EQ(t.machine.memory().read8(0xFFFF0), 0x38);  // offset 0: palette register 8
    EXPECT_EQ(t.machine.memory().read8(0xFFFF8), 0x00);  // offset 8: the overscan

    for (const uint16_t ax :
         std::initializer_list<uint16_t>{0x1012, 0x1017, 0x1002, 0x1110, 0x1100}) {
        r.x.ax = ax;
        r.x.bx = 0x10FF;
        r.x.cx = 0xFFFF;
        r.x.dx = 0xFFFF;
        r.x.es = 0xFFFF;
        r.x.bp = 0xFFFF;
        call10(r);
    }
    EXPECT_EQ(t.machine.vga().charHeight, 16);
}

}  // namespace
