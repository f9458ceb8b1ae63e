// SPDX-License-Identifier: GPL-2.0-or-later
// The video BIOS mode set: the power-on state, scan lines and fonts giving the rows, the
// mode set and query.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/rom_fonts.h"
#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

// ---- Power-on ------------------------------------------------------------------------------

struct PowerOnCase {
    // The mode the machine's profile asks for. It differs from the mode below only in the last
    // case, where 0x13 is asked for and 3 comes up.
    uint8_t profileMode;
    uint8_t mode;
    uint16_t columns;
    // Bytes per page in the data area, more than the cells need: 40 x 25 x 2 = 2000 bytes in a
    // page of 0x800 (2048), 80 x 25 x 2 = 4000 in one of 0x1000 (4096).
    uint16_t pageSize;
    uint16_t crtcPort;
    // A linear address, so the segment is multiplied by 16 before the comparison: 0xB800 * 16 =
    // 0xB8000.
    uint32_t textBase;
};

class PowerOn : public ::testing::TestWithParam<PowerOnCase> {};

// The same facts are checked twice, in the BIOS data area that programs read and in the Vga
// object, because the two must agree from the start.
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
    // Only bits 7 and 4 tell the scan lines here. 0x10 stands for 400, and 0x80 is what a later
    // test expects after choosing 200.
    EXPECT_EQ(bda8(pc::bda::kVideoFlags) & 0x90, 0x10);  // 400 lines
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.videoMode, c.mode);
    EXPECT_EQ(vga.columns, c.columns);
    EXPECT_EQ(vga.rows, 25);
    EXPECT_EQ(vga.textSegment() * 16u, c.textBase);
    // The count is 2000 cells in every mode. With 40 columns that is 4000 bytes, so the check runs
    // past the first page of 0x800 bytes into the second.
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
    // The only registers a case chooses. The test itself adds CX and ES:BP for the calls that load
    // a user font.
    uint16_t ax, bx;
};

struct GeometryCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Made in this order, which matters: a scan line choice (BL = 0x30) has to come before the
    // mode set that applies it.
    std::vector<Call> calls;
    // Whole rows only, the scan lines divided by the character height and rounded down: 350 / 8
    // gives 43, 200 / 16 gives 12.
    int rows;
    int charHeight;
    int scanLines;
};

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

// Plays the calls of a case on a fresh machine, then compares the adapter, the data area and the
// console window with one expected geometry, since a change of rows has to reach all three.
TEST_P(Geometry, RowsAndCharacterHeightFollowScanLinesAndFont) {
    const GeometryCase& c = GetParam();
    test::TestMachine t;
    // A user font of 16 lines for the 0x1110 calls, at ES:BP.
    const pc::FarAddress font = pc::farmalloc(256 * 16);
    for (const Call& call : c.calls) {
        pc::REGS r{};
        r.x.ax = call.ax;
        r.x.bx = call.bx;
        // Clearing bit 4 matches 0x1100 and 0x1110 together, the user font load without and with
        // new rows. A ROM font call such as 0x1112 becomes 0x1102 and is left alone.
        if ((call.ax & 0xFFEF) == 0x1100) {
            // All 256 glyphs from code 0, as DX stays 0. At 16 lines each they take exactly the
            // 4096 bytes allocated above.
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
    // Window edges count from 1 and are inclusive, so the right edge equals the column count. Each
    // case stays in an 80-column mode.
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

// AL = 0x12 is the BIOS's answer that it knows the function, so a caller can tell a refused choice
// by its unchanged AX.
TEST(VideoBios, ScanLineSelectAnswersAndRefusesUnknownChoices) {
    test::TestMachine t;
    EXPECT_EQ(call10(0x1202, 0x30).h.al, 0x12);
    const pc::REGS r = call10(0x1205, 0x30);
    EXPECT_EQ(r.x.ax, 0x1205);  // no such choice: unchanged
    EXPECT_EQ(t.machine.vga().nextScanLines, 400);
    EXPECT_EQ(call10(0x1200, 0x30).h.al, 0x12);
    // The data area shows the choice at once, before any mode set. The scan lines in use follow
    // only with the mode set below.
    EXPECT_EQ(bda8(pc::bda::kVideoFlags) & 0x90, 0x80);
    call10(0x0003);
    EXPECT_EQ(t.machine.vga().scanLines, 200);
}

// ---- Mode set ------------------------------------------------------------------------------

TEST(VideoBios, ModeSetClearsTheScreenUnlessAskedToKeepIt) {
    // Cells are written as words, character in the low byte and attribute in the high one: 0x1E41
    // is 'A' with attribute 0x1E.
    test::TestMachine t;
    pc::poke(0xB800, 0, 0x1E41);
    pc::poke(0xB800, 0x7FFE, 0x1E42);  // the last cell of the last page
    // Bit 7 of the mode number asks to keep the text memory: 0x83 is mode 3 without the clearing.
    call10(0x0083);
    EXPECT_EQ(t.charAt(1, 1), 'A');
    EXPECT_EQ(call10(0x0F00).h.al, 0x83);  // the kept screen shows in the mode query
    call10(0x0003);
    EXPECT_EQ(t.charAt(1, 1), ' ');
    EXPECT_EQ(t.attrAt(1, 1), 0x07);
    // A blank with attribute 0x07 at the very end of the 32 KiB, so clearing covers all pages and
    // not just the visible one.
    EXPECT_EQ(pc::peek(0xB800, 0x7FFE), 0x0720);
    const pc::REGS r = call10(0x0F00);
    EXPECT_EQ(r.h.al, 3);
    EXPECT_EQ(r.h.ah, 80);
    EXPECT_EQ(r.h.bh, 0);
}

TEST(VideoBios, ModeSetResetsCursorWindowAndAnswersModeQuery) {
    test::TestMachine t;
    // Everything the mode set must undo is first moved off its default: the cursor to row 10,
    // column 20, its shape to hidden (bit 5 of CH), and the window's left edge to 10.
    call10(0x0200, 0, 0, 0x0A14);
    call10(0x0100, 0, 0x2000);
    t.machine.console().winLeft = 10;
    // Mode 1 rather than 3, so that the right edge of the window has to change to 40 as well.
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
    // A refused mode leaves AX, the current mode and the text memory as they were, so the refusal
    // has to come before any clearing.
    const pc::REGS r = call10(0x0013);
    EXPECT_EQ(r.x.ax, 0x0013);
    EXPECT_EQ(bda8(pc::bda::kVideoMode), 3);
    EXPECT_EQ(t.charAt(1, 1), 'Z');
}

}  // namespace
