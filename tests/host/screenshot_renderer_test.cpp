// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen rendered as a VGA shows it: cells, glyphs, colours, cursor, geometry.

#include <gtest/gtest.h>

#include <cstring>

#include "host/common/frame_renderer.h"
#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

using host::Pixel;

constexpr Pixel kBlack{0, 0, 0}, kBlue{0, 0, 170}, kLightBlue{85, 85, 255};
constexpr Pixel kLightRed{255, 85, 85}, kYellow{255, 255, 85}, kGrey{170, 170, 170};

class Renderer : public ::testing::Test {
  protected:
    test::TestMachine t;
    pc::Vga& vga() { return t.machine.vga(); }

    void bios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        pc::REGS r{};
        r.x.ax = ax, r.x.bx = bx, r.x.cx = cx, r.x.dx = dx;
        pc::int86(0x10, &r, &r);
    }
    // 0-based cell of the current geometry.
    void put(int column, int row, uint8_t code, uint8_t attribute) {
        const uint32_t at = 0xB8000 + static_cast<uint32_t>((row * vga().columns + column) * 2);
        t.machine.memory().write8(at, code);
        t.machine.memory().write8(at + 1, attribute);
    }
    void setGlyph(uint8_t code, std::initializer_list<uint8_t> lines) {
        uint8_t* glyph = &vga().fontBlocks[0][code * pc::Vga::kGlyphBytes];
        std::memset(glyph, 0, pc::Vga::kGlyphBytes);
        std::copy(lines.begin(), lines.end(), glyph);
    }
    host::Image render() { return host::renderScreen(t.machine); }
    void hideCursor() { bios(0x0100, 0, 0x2000); }
};

// The mouse pointer as the driver shows it: the cell's colours inverted, without blink or
// intensity, only where a picture asks for it, only while shown and outside the exclusion
// area; text memory keeps the cell as it was.
TEST_F(Renderer, DrawsTheMousePointerFromTheDriversState) {
    hideCursor();
    setGlyph('B', {0xFF});
    put(14, 1, 'B', 0x9E);  // blinking yellow on blue
    pc::MouseDevice& mouse = t.machine.mouse();
    mouse.x = 14 * 8;
    mouse.y = 1 * 8;
    const auto cellLook = [&](host::Pointer pointer) {
        const host::Image image = host::renderScreen(t.machine, pointer);
        return std::pair{image.at(14 * 9, 16), image.at(14 * 9, 17)};  // the dot, the background
    };
    const std::pair plain{kYellow, kBlue};
    const std::pair inverted{Pixel{0, 0, 170}, Pixel{170, 85, 0}};  // 0x61: blue on brown

    struct Case {
        const char* what;
        int level;
        bool excluded;
        host::Pointer pointer;
        std::pair<Pixel, Pixel> seen;
    } cases[] = {
        {"shown", 0, false, host::Pointer::Drawn, inverted},
        {"a screenshot", 0, false, host::Pointer::Omitted, plain},
        {"hidden", -1, false, host::Pointer::Drawn, plain},
        {"in the exclusion area", 0, true, host::Pointer::Drawn, plain},
    };
    for (const Case& c : cases) {
        mouse.pointerLevel = c.level;
        mouse.exclusionActive = c.excluded;
        mouse.exclusionLeft = mouse.exclusionRight = 14 * 8;
        mouse.exclusionTop = mouse.exclusionBottom = 8;
        EXPECT_EQ(cellLook(c.pointer), c.seen) << c.what;
        EXPECT_EQ(t.machine.memory().read8(0xB8000 + (80 + 14) * 2 + 1), 0x9E) << c.what;
    }
    mouse.pointerLevel = 0;
    mouse.exclusionActive = false;
    EXPECT_EQ(host::pointerCell(t.machine), (host::Cell{14, 1}));
    mouse.y = 25 * 8;  // below the screen
    EXPECT_FALSE(host::pointerCell(t.machine));
}

TEST_F(Renderer, DrawsAGlyphAsLoadedInItsCellsColours) {
    hideCursor();
    // Dot 1 on the first line, dot 8 on the second, all eight on the last.
    setGlyph('A', {0x80, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF});
    put(2, 1, 'A', 0x1E);  // yellow on blue
    const host::Image image = render();
    const int left = 2 * 9, top = 16;
    EXPECT_EQ(image.at(left, top), kYellow);
    EXPECT_EQ(image.at(left + 1, top), kBlue);
    EXPECT_EQ(image.at(left + 7, top + 1), kYellow);
    EXPECT_EQ(image.at(left + 6, top + 1), kBlue);
    EXPECT_EQ(image.at(left + 8, top + 1), kBlue);  // no ninth dot for a letter
    for (int dot = 0; dot < 8; ++dot) EXPECT_EQ(image.at(left + dot, top + 15), kYellow) << dot;
    EXPECT_EQ(image.at(left + 8, top + 15), kBlue);
    EXPECT_EQ(image.at(left + 3, top + 7), kBlue);
    // The neighbours are untouched: blank cells in light grey on black.
    EXPECT_EQ(image.at(left - 1, top + 15), kBlack);
    EXPECT_EQ(image.at(left + 9, top + 15), kBlack);
    EXPECT_EQ(image.at(left, top - 1), kBlack);
}

TEST_F(Renderer, RepeatsTheEighthDotOnlyForTheLineGraphicsCharacters) {
    hideCursor();
    struct Case {
        uint8_t code;
        bool joins;
    };
    const Case cases[] = {{0xB3, false}, {0xBF, false}, {0xC0, true},
                          {0xC4, true},  {0xDF, true},  {0xE0, false}};
    for (int i = 0; i < 6; ++i) {
        setGlyph(cases[i].code, {0xFF, 0xFE});
        put(i, 0, cases[i].code, 0x1E);
    }
    const host::Image image = render();
    for (int i = 0; i < 6; ++i) {
        const int ninth = i * 9 + 8;
        EXPECT_EQ(image.at(ninth, 0), cases[i].joins ? kYellow : kBlue) << int(cases[i].code);
        EXPECT_EQ(image.at(ninth, 1), kBlue) << int(cases[i].code);  // eighth dot blank there
    }
}

TEST_F(Renderer, TheBuiltInHorizontalLineRunsThroughTheNinthColumn) {
    hideCursor();
    put(0, 0, 0xC4, 0x07);
    put(1, 0, 0xC4, 0x07);
    const host::Image image = render();
    int joined = 0;
    for (int line = 0; line < 16; ++line) {
        if (image.at(7, line) == kGrey) {
            EXPECT_EQ(image.at(8, line), kGrey) << line;
            EXPECT_EQ(image.at(9, line), kGrey) << line;
            ++joined;
        }
    }
    EXPECT_GT(joined, 0);
}

TEST_F(Renderer, ADacChangeRecoloursThePixels) {
    hideCursor();
    setGlyph('A', {0x80});
    put(0, 0, 'A', 0x1E);
    // Text colour 1 shows DAC entry 1: make it a half-faded red.
    t.machine.out(0x3C8, 1);
    t.machine.out(0x3C9, 32);
    t.machine.out(0x3C9, 0);
    t.machine.out(0x3C9, 63);
    const host::Image image = render();
    EXPECT_EQ(image.at(1, 0), (Pixel{129, 0, 255}));
    EXPECT_EQ(image.at(0, 0), kYellow);
    // The attribute palette picks the entry: colour 1 pointed at entry 0 shows black.
    bios(0x1000, 0x0001);
    EXPECT_EQ(render().at(1, 0), kBlack);
}

TEST_F(Renderer, SizesFollowTheTextMode) {
    struct Case {
        const char* what;
        uint16_t mode;
        bool eightLineFont;
        int width, height, rows;
    };
    const Case cases[] = {{"80x25", 0x0003, false, 720, 400, 25},
                          {"80x50", 0x0003, true, 720, 400, 50},
                          {"40x25", 0x0001, false, 360, 400, 25}};
    for (const Case& c : cases) {
        bios(c.mode);
        if (c.eightLineFont) bios(0x1112);
        hideCursor();
        ASSERT_EQ(vga().rows, c.rows) << c.what;
        const int charHeight = 400 / c.rows;
        setGlyph('L', {0x80});
        put(vga().columns - 1, c.rows - 1, 'L', 0x1E);
        const host::Image image = render();
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        // The last cell's first dot sits where the cell grid puts it.
        const int left = c.width - 9, top = c.height - charHeight;
        EXPECT_EQ(image.at(left, top), kYellow) << c.what;
        EXPECT_EQ(image.at(left, top + 1), kBlue) << c.what;
        EXPECT_EQ(image.at(left - 1, top), kBlack) << c.what;
    }
}

TEST_F(Renderer, AttributeBitSevenBlinksTheTextOrBrightensTheBackground) {
    hideCursor();
    setGlyph('B', {0x80});
    put(0, 0, 'B', 0x9C);  // light red on blue, bit 7 set
    const host::Image blinking = render();
    EXPECT_EQ(blinking.at(0, 0), kLightRed);  // the visible phase: the character shows
    EXPECT_EQ(blinking.at(1, 0), kBlue);

    bios(0x1003, 0x0000);  // bright backgrounds
    ASSERT_FALSE(vga().blinkEnabled);
    const host::Image bright = render();
    EXPECT_EQ(bright.at(0, 0), kLightRed);
    EXPECT_EQ(bright.at(1, 0), kLightBlue);
}

TEST_F(Renderer, DrawsTheCursorLinesInTheCellsForeground) {
    put(5, 3, ' ', 0x1E);
    bios(0x0200, 0, 0, 0x0305);  // row 3, column 5
    bios(0x1201, 0x0034);        // cursor emulation off: the controller takes the lines as given
    struct Case {
        const char* what;
        uint16_t shape;           // CH start, CL end
        int firstLine, lastLine;  // -1: no cursor
    };
    const Case cases[] = {{"underline", 0x0E0F, 14, 15}, {"block", 0x000F, 0, 15},
                          {"middle", 0x0608, 6, 8},      {"end past the cell", 0x0C1F, 12, 15},
                          {"hidden", 0x2E0F, -1, -1},    {"start after end", 0x0F0E, -1, -1}};
    for (const Case& c : cases) {
        bios(0x0100, 0, c.shape);
        const host::Image image = render();
        const int left = 5 * 9, top = 3 * 16;
        for (int line = 0; line < 16; ++line) {
            const bool lit = line >= c.firstLine && line <= c.lastLine;
            for (int dot : {0, 4, 8}) {
                EXPECT_EQ(image.at(left + dot, top + line), lit ? kYellow : kBlue)
                    << c.what << " line " << line << " dot " << dot;
            }
        }
        EXPECT_EQ(image.at(left + 9, top + 15), kBlack) << c.what;  // the next cell
        EXPECT_EQ(image.at(left, top + 16), kBlack) << c.what;      // the cell below
    }
}

// The VGA's rates: the cursor shows for 8 frames of every 16, blinking text for 16 of every 32.
TEST(BlinkPhases, FollowTheFrameCount) {
    const struct {
        int64_t frame;
        bool cursor, text;
    } cases[] = {{0, true, true},   {7, true, true},    {8, false, true},   {15, false, true},
                 {16, true, false}, {23, true, false},  {24, false, false}, {31, false, false},
                 {32, true, true},  {1024, true, true}, {1040, true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(host::cursorPhaseOn(c.frame), c.cursor) << c.frame;
        EXPECT_EQ(host::blinkPhaseOn(c.frame), c.text) << c.frame;
    }
}

// Between two changes nothing blinks: every frame up to the next change looks the same.
TEST(BlinkPhases, NextChangeIsTheFirstFrameThatLooksDifferent) {
    for (int64_t frame = 0; frame < 70; ++frame) {
        const int64_t next = host::nextBlinkChange(frame);
        ASSERT_GT(next, frame);
        for (int64_t f = frame + 1; f < next; ++f) {
            ASSERT_EQ(host::cursorPhaseOn(f), host::cursorPhaseOn(frame)) << f;
            ASSERT_EQ(host::blinkPhaseOn(f), host::blinkPhaseOn(frame)) << f;
        }
        EXPECT_NE(host::cursorPhaseOn(next), host::cursorPhaseOn(frame)) << frame;
    }
}

// A frame rendered from the machine shows the phase of the machine's frame, from its clock.
TEST_F(Renderer, CursorAndBlinkingTextFollowTheMachinesFrame) {
    setGlyph('B', {0x80});
    put(0, 0, 'B', 0x9C);  // light red on blue, blinking
    put(1, 0, 'B', 0x1C);  // light red on blue, steady
    put(2, 0, ' ', 0x1E);  // the cursor's cell: yellow on blue
    bios(0x0200, 0, 0, 0x0002);
    const int cursorLine = 13;
    struct Expected {
        int64_t frame;
        bool cursor, blinking;
    };
    for (const Expected& e :
         {Expected{0, true, true}, Expected{8, false, true}, Expected{16, true, false},
          Expected{24, false, false}, Expected{33, true, true}}) {
        t.clock.advanceTo(pc::kFramePeriod * e.frame + pc::kRetraceLength);
        ASSERT_EQ(t.machine.frameNumber(), e.frame);
        const host::Image image = render();
        EXPECT_EQ(image.at(0, 0), e.blinking ? kLightRed : kBlue) << e.frame;
        EXPECT_EQ(image.at(9, 0), kLightRed) << e.frame;  // steady text always shows
        EXPECT_EQ(image.at(18 + 4, cursorLine), e.cursor ? kYellow : kBlue) << e.frame;
        // The same frame rendered from the adapter and memory alone.
        const host::Image direct = host::renderScreen(vga(), t.machine.memory(), e.frame);
        EXPECT_EQ(direct.pixels, image.pixels) << e.frame;
    }
    // With bright backgrounds nothing blinks: bit 7 brightens the background instead.
    bios(0x1003, 0x0000);
    const host::Image bright = host::renderScreen(vga(), t.machine.memory(), 16);
    EXPECT_EQ(bright.at(0, 0), kLightRed);
    EXPECT_EQ(bright.at(1, 0), kLightBlue);
}

TEST_F(Renderer, AScreenSwitchedOffIsBlack) {
    for (int column = 0; column < 80; ++column) put(column, 0, 0xDB, 0x7F);
    bios(0x1201, 0x0036);  // screen off
    ASSERT_FALSE(vga().screenOn);
    const host::Image image = render();
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 400);
    for (const Pixel& p : image.pixels) ASSERT_EQ(p, kBlack);
    bios(0x1200, 0x0036);
    EXPECT_EQ(render().at(0, 0), (Pixel{255, 255, 255}));
}

}  // namespace
