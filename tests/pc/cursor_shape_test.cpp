// SPDX-License-Identifier: GPL-2.0-or-later
// The cursor's shape as a VGA shows it: after a mode set, through the BIOS's cursor emulation
// (int 0x10 AH = 0x01) and after the font loads that change the character height.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

struct Lines {
    int start, end;  // -1, -1: hidden
    friend bool operator==(Lines, Lines) = default;
};

constexpr Lines kHidden{-1, -1};

Lines shown(const pc::Vga& vga) {
    if (!vga.cursorVisible()) return kHidden;
    return {vga.cursorStart & 0x1F, vga.cursorEnd & 0x1F};
}

std::string describe(Lines l) {
    return l == kHidden ? "hidden" : std::to_string(l.start) + "-" + std::to_string(l.end);
}

struct Call {
    uint16_t ax, bx, cx;
};

// A mode 3 screen prepared by `setUp`, then INT 10h AH = 01 with CX.
struct EmulationCase {
    const char* name;
    std::vector<Call> setUp;
    uint16_t cx;
    Lines lines;
};

class CursorEmulation : public ::testing::TestWithParam<EmulationCase> {};

TEST_P(CursorEmulation, ShapeForEightLineCellsIsScaledToTheCharacterHeight) {
    const EmulationCase& c = GetParam();
    test::TestMachine t;
    for (const Call& call : c.setUp) call10(call.ax, call.bx, call.cx);
    call10(0x0100, 0, c.cx);
    EXPECT_EQ(describe(shown(t.machine.vga())), describe(c.lines));
    // The data area and AH = 0x03 keep the shape as it was given.
    EXPECT_EQ(bda16(pc::bda::kCursorShape), c.cx);
    EXPECT_EQ(call10(0x0300).x.cx, c.cx);
}

const std::vector<Call> k350Lines = {{0x1201, 0x30, 0}, {0x0003, 0, 0}};
const std::vector<Call> k8x8On400 = {{0x1112, 0, 0}};
const std::vector<Call> kEmulationOff = {{0x1201, 0x34, 0}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, CursorEmulation,
    ::testing::Values(
        // 16-line cells (mode 3 on 400 lines), as measured on a VGA BIOS.
        EmulationCase{"Underline16", {}, 0x0607, {13, 14}},
        EmulationCase{"Block16", {}, 0x0007, {0, 15}},
        EmulationCase{"BottomLines16", {}, 0x0E0F, {13, 14}},
        EmulationCase{"ThinHigh16", {}, 0x0304, {13, 14}},
        EmulationCase{"VgaUnderline16", {}, 0x0D0E, {13, 14}},
        EmulationCase{"LowerHalf16", {}, 0x0407, {8, 15}},
        EmulationCase{"TopLinesStay16", {}, 0x0003, {0, 3}},
        EmulationCase{"Hidden16", {}, 0x2607, kHidden},
        EmulationCase{"HiddenAll16", {}, 0xFFFF, kHidden},
        EmulationCase{"StartAfterEnd16", {}, 0x0706, kHidden},
        // 14-line cells (350 lines): the EGA's underline 11-12, a block to the bottom.
        EmulationCase{"Underline14", k350Lines, 0x0607, {11, 12}},
        EmulationCase{"Block14", k350Lines, 0x0007, {0, 13}},
        // 8-line cells need no emulation: the shape as given.
        EmulationCase{"Underline8", k8x8On400, 0x0607, {6, 7}},
        EmulationCase{"Block8", k8x8On400, 0x0007, {0, 7}},
        EmulationCase{"Thin8", k8x8On400, 0x0304, {3, 4}},
        // With emulation switched off (AH = 0x12, BL = 0x34) the lines are taken as they are.
        EmulationCase{"EmulationOff", kEmulationOff, 0x0607, {6, 7}},
        EmulationCase{"EmulationBackOn", {{0x1201, 0x34, 0}, {0x1200, 0x34, 0}}, 0x0607, {13, 14}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(CursorEmulation, SwitchAnswersAndIsKeptAcrossModeSets) {
    test::TestMachine t;
    EXPECT_EQ(call10(0x1201, 0x34).h.al, 0x12);
    EXPECT_EQ(bda8(0x87) & 1, 1);
    call10(0x0003);
    call10(0x0100, 0, 0x0607);
    EXPECT_EQ(describe(shown(t.machine.vga())), "6-7");
    EXPECT_EQ(call10(0x1202, 0x34).x.ax, 0x1202);  // no such choice: unchanged
    EXPECT_EQ(bda8(0x87) & 1, 1);
}

// A plain colour adapter has 8-line cells on its own and no emulation.
TEST(CursorEmulation, ColourAdapterTakesTheShapeAsGiven) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.vga = false;
    test::TestMachine t(p);
    call10(0x0100, 0, 0x0607);
    EXPECT_EQ(describe(shown(t.machine.vga())), "6-7");
}

// ---- Mode set --------------------------------------------------------------------------------

struct ModeCase {
    const char* name;
    std::vector<Call> calls;
    Lines lines;
};

class ModeSetCursor : public ::testing::TestWithParam<ModeCase> {};

// The controller holds the mode's own underline while the data area holds 0607h.
TEST_P(ModeSetCursor, ControllerShowsTheModesUnderlineDataAreaHoldsTheColourShape) {
    const ModeCase& c = GetParam();
    test::TestMachine t;
    call10(0x0100, 0, 0x0007);  // a block before, so the mode set visibly resets it
    for (const Call& call : c.calls) call10(call.ax, call.bx, call.cx);
    EXPECT_EQ(describe(shown(t.machine.vga())), describe(c.lines));
    EXPECT_EQ(bda16(pc::bda::kCursorShape), 0x0607);
    EXPECT_EQ(call10(0x0300).x.cx, 0x0607);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSetCursor,
    ::testing::Values(ModeCase{"Mode3On400", {{0x0003, 0, 0}}, {13, 14}},
                      ModeCase{"Mode1On400", {{0x0001, 0, 0}}, {13, 14}},
                      ModeCase{"Mode7", {{0x0007, 0, 0}}, {13, 14}},
                      ModeCase{"Mode3On350", {{0x1201, 0x30, 0}, {0x0003, 0, 0}}, {11, 12}},
                      ModeCase{"Mode3On200", {{0x1200, 0x30, 0}, {0x0003, 0, 0}}, {6, 7}},
                      ModeCase{
                          "HiddenBeforeModeSet", {{0x0100, 0, 0x2000}, {0x0003, 0, 0}}, {13, 14}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ModeSetCursor, PowerOnShowsTheUnderline) {
    test::TestMachine t;
    EXPECT_EQ(describe(shown(t.machine.vga())), "13-14");
    EXPECT_EQ(bda16(pc::bda::kCursorShape), 0x0607);
}

// ---- Font loads that set the character height ----------------------------------------------

struct FontLoadCase {
    const char* name;
    uint16_t shapeBefore;  // INT 10h AH = 01 before the load
    uint16_t ax, bh;       // the load; 0x1110 loads a user font of BH lines
    Lines lines;
    int rows;
};

class FontLoadCursor : public ::testing::TestWithParam<FontLoadCase> {};

TEST_P(FontLoadCursor, CursorBecomesTheNewHeightsUnderlineDataAreaUntouched) {
    const FontLoadCase& c = GetParam();
    test::TestMachine t;
    call10(0x0100, 0, c.shapeBefore);
    pc::REGS r{};
    r.x.ax = c.ax;
    r.h.bh = static_cast<uint8_t>(c.bh);
    if (c.ax == 0x1110) {
        const pc::FarAddress font = pc::farmalloc(256 * 16);
        r.x.cx = 256;
        r.x.es = font.segment;
        r.x.bp = font.offset;
    }
    call10(r);
    EXPECT_EQ(describe(shown(t.machine.vga())), describe(c.lines));
    EXPECT_EQ(t.machine.vga().rows, c.rows);
    EXPECT_EQ(bda16(pc::bda::kCursorShape), c.shapeBefore);
    // The page size stays the mode's own, also on the 50-row screen.
    EXPECT_EQ(bda16(pc::bda::kPageSize), 0x1000);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, FontLoadCursor,
    ::testing::Values(FontLoadCase{"Rom8x8", 0x0607, 0x1112, 0, {6, 7}, 50},
                      FontLoadCase{"Rom8x14", 0x0607, 0x1111, 0, {11, 12}, 28},
                      FontLoadCase{"Rom8x16", 0x0607, 0x1114, 0, {13, 14}, 25},
                      FontLoadCase{"User16", 0x0607, 0x1110, 16, {13, 14}, 25},
                      FontLoadCase{"User8", 0x0607, 0x1110, 8, {6, 7}, 50},
                      // A block becomes the underline too, and a hidden cursor stays hidden.
                      FontLoadCase{"BlockBefore", 0x0007, 0x1114, 0, {13, 14}, 25},
                      FontLoadCase{"HiddenBefore", 0x2000, 0x1112, 0, kHidden, 50}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The program's own order: title in 80x50, cursor off, its 8x16 font, cursor on.
TEST(FontLoadCursor, TitleThenFormThenCursorOn) {
    test::TestMachine t;
    call10(0x1202, 0x30);
    call10(0x0003);
    call10(0x1112, 0);
    EXPECT_EQ(describe(shown(t.machine.vga())), "6-7");
    call10(0x0100, 0, 0xFFFF);
    call10(0x1114, 0);
    EXPECT_EQ(describe(shown(t.machine.vga())), "hidden");
    call10(0x0100, 0, 0x0607);
    EXPECT_EQ(describe(shown(t.machine.vga())), "13-14");
}

}  // namespace
