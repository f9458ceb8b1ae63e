// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures of the program's screens as a VGA shows them: the start-up report and the closing
// screen in the PC's 8x16 font, the title in its 8x8 font, and the cursor as the underline on
// scan lines 13 and 14, blinking at the VGA's rate.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "console_font.h"
#include "host/common/frame_renderer.h"
#include "pc/run_stopped.h"
#include "support/test_files.h"
#include "support/test_machine.h"

namespace {

using host::Pixel;

constexpr Pixel kBlack{0, 0, 0}, kGrey{170, 170, 170}, kBlue{0, 0, 170}, kYellow{255, 255, 85};
constexpr int kCellWidth = 9;

class ProgramScreens : public ::testing::Test {
  protected:
    ProgramScreens() { resetProgramState(); }

    // Runs the program until it waits for a key that the keys typed so far do not give.
    void runUntilTheKeysRunOut() {
        try {
            runProgram();
        } catch (const pc::InputExhausted&) {
        }
    }

    // The screen in the next frame (from now on) whose cursor phase is `cursorShown`.
    host::Image pictureWithCursor(bool cursorShown) {
        int64_t frame = t.machine.frameNumber();
        while (host::cursorPhaseOn(frame) != cursorShown) ++frame;
        if (frame > t.machine.frameNumber()) t.clock.advanceTo(pc::kFramePeriod * frame);
        return host::renderScreen(t.machine);
    }

    test::TestMachine t;
};

// Expects the cell at 0-based (column, row) to show `glyph` of `height` lines: its eight dots
// in the foreground where the glyph has them, the background elsewhere and in the ninth column
// (which repeats the eighth for the line-drawing codes C0-DF).
void expectCell(const host::Image& image, int column, int row, const uint8_t* glyph, int height,
                Pixel foreground, Pixel background, const std::string& what,
                bool lineGraphic = false) {
    int wrong = 0;
    for (int line = 0; line < height; ++line) {
        for (int dot = 0; dot < kCellWidth; ++dot) {
            const bool lit = (glyph[line] & (0x80 >> std::min(dot, 7))) && (dot < 8 || lineGraphic);
            const Pixel seen = image.at(column * kCellWidth + dot, row * height + line);
            if (seen != (lit ? foreground : background)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << what << " at column " << column << ", row " << row;
}

struct Text {
    int column, row;
    std::string text;
};

void expectText(const host::Image& image, const look::ConsoleFont& font, const Text& t,
                Pixel foreground, Pixel background) {
    for (size_t i = 0; i < t.text.size(); ++i) {
        const auto code = static_cast<uint8_t>(t.text[i]);
        expectCell(image, t.column + static_cast<int>(i), t.row, font.glyph(code), font.height,
                   foreground, background, "'" + std::string(1, t.text[i]) + "' of " + t.text);
    }
}

// The VGA's 8x16 shapes as console-data holds them: default8x16, but for the dash, the zero and
// the at sign, whose VGA shapes iso01a-8x16 holds.
look::ConsoleFont vgaFont8x16() {
    look::ConsoleFont font = look::readConsoleFont("default8x16.psf.gz");
    const look::ConsoleFont iso = look::readConsoleFont("iso01a-8x16.psf.gz");
    if (font.height != 16 || iso.height != 16) return {};
    for (const uint8_t code : {uint8_t{0x2D}, uint8_t{0x30}, uint8_t{0x40}})
        std::copy_n(iso.glyph(code), 16, font.glyphs.begin() + code * 16);
    return font;
}

// The codes whose VGA 8x8 shapes gr8x8 holds: those its code page 737 shares with 437.
bool inGr8x8(uint8_t code) {
    return code < 0x80 || (code >= 0xB0 && code <= 0xDF) || (code >= 0xF1 && code <= 0xF3) ||
           code >= 0xF6;
}

// The cursor's cell: lit across all nine dots on lines 13 and 14 only, or not at all.
void expectCursorCell(const host::Image& image, int column, int row, bool shown, Pixel colour,
                      Pixel background) {
    for (int line = 0; line < 16; ++line) {
        const bool lit = shown && (line == 13 || line == 14);
        for (int dot = 0; dot < kCellWidth; ++dot) {
            EXPECT_EQ(image.at(column * kCellWidth + dot, row * 16 + line),
                      lit ? colour : background)
                << "cursor cell line " << line << " dot " << dot;
        }
    }
}

TEST_F(ProgramScreens, StartUpReportInThePcsFontWithTheUnderlineCursor) {
    const look::ConsoleFont font = vgaFont8x16();
    ASSERT_EQ(font.height, 16) << "default8x16 and iso01a-8x16 from console-data are needed";
    runUntilTheKeysRunOut();  // at "Press any key to continue..."

    const host::Image image = pictureWithCursor(true);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 400);
    const Text texts[] = {{0, 0, "Running on a 80486..."},
                          {0, 1, "Running under DOS "},
                          {0, 2, "VGA detected..."},
                          {0, 4, "Press any key to continue..."}};
    for (const Text& text : texts) expectText(image, font, text, kGrey, kBlack);
    // The report's last "\n\r" leaves the cursor at the start of row 5.
    expectCursorCell(image, 0, 5, true, kGrey, kBlack);
    expectCursorCell(pictureWithCursor(false), 0, 5, false, kGrey, kBlack);
}

TEST_F(ProgramScreens, TitleInThePcsEightLineFont) {
    const look::ConsoleFont font = look::readConsoleFont("gr8x8.psf.gz");
    ASSERT_EQ(font.height, 8) << "gr8x8.psf.gz from console-data is needed";
    t.type("x");              // past the report
    runUntilTheKeysRunOut();  // the title is shown, faded in
    const pc::Vga& vga = t.machine.vga();
    ASSERT_EQ(vga.rows, 50);
    const host::Image image = host::renderScreen(t.machine);
    // Every cell whose code gr8x8 holds the VGA's shape of shows that glyph in its colours;
    // the cursor is off.
    int checked = 0;
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 80; ++column) {
            const uint32_t cell = 0xB8000 + static_cast<uint32_t>((row * 80 + column) * 2);
            const uint8_t code = t.machine.memory().read8(cell);
            const uint8_t attribute = t.machine.memory().read8(cell + 1);
            if (!inGr8x8(code)) continue;
            auto colour = [&](int c) {
                const pc::Rgb6 rgb = vga.textColour(c);
                auto eight = [](uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); };
                return Pixel{eight(rgb.red), eight(rgb.green), eight(rgb.blue)};
            };
            expectCell(image, column, row, font.glyph(code), 8, colour(attribute & 15),
                       colour((attribute >> 4) & 7), "code " + std::to_string(code),
                       code >= 0xC0 && code <= 0xDF);
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
}

TEST_F(ProgramScreens, ClosingScreenInThePcsFontWithTheUnderlineCursor) {
    const look::ConsoleFont font = vgaFont8x16();
    ASSERT_EQ(font.height, 16);
    t.type("xx");
    t.press({test::kEsc});  // leave at the role menu
    runUntilTheKeysRunOut();
    ASSERT_EQ(t.machine.vga().rows, 25);
    const host::Image image = pictureWithCursor(true);
    expectText(image, font, {2, 0, "KVX Application Generator was coded by Zed Hollow [KVX]."},
               kYellow, kBlue);
    // The 80-column bar wraps the cursor to the start of the next row.
    expectCursorCell(image, 0, 1, true, kGrey, kBlack);
}

// A cell whose VGA shape the console font used before did not have: its code, the font that
// now gives its glyph and the one that gave it before.
struct Chosen {
    uint8_t code;
    const char* source;
    const char* replaced;
};

// The first cell of the screen that shows `chosen.code` has the dots of its source font's
// glyph, which differs from the replaced font's.
void expectChosenCell(pc::Machine& machine, const Chosen& chosen, int height) {
    const look::ConsoleFont source = look::readConsoleFont(chosen.source);
    const look::ConsoleFont replaced = look::readConsoleFont(chosen.replaced);
    ASSERT_EQ(source.height, height) << chosen.source << " from console-data is needed";
    ASSERT_EQ(replaced.height, height) << chosen.replaced;
    EXPECT_FALSE(std::equal(source.glyph(chosen.code), source.glyph(chosen.code) + height,
                            replaced.glyph(chosen.code)))
        << "code " << int(chosen.code);
    const pc::Vga& vga = machine.vga();
    const host::Image image = host::renderScreen(machine);
    for (int cell = 0; cell < 80 * vga.rows; ++cell) {
        const uint32_t at = 0xB8000 + static_cast<uint32_t>(cell * 2);
        if (machine.memory().read8(at) != chosen.code) continue;
        const uint8_t attribute = machine.memory().read8(at + 1);
        auto colour = [&](int c) {
            const pc::Rgb6 rgb = vga.textColour(c);
            auto eight = [](uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); };
            return Pixel{eight(rgb.red), eight(rgb.green), eight(rgb.blue)};
        };
        expectCell(image, cell % 80, cell / 80, source.glyph(chosen.code), height,
                   colour(attribute & 15), colour((attribute >> 4) & 7),
                   std::string(chosen.source) + " code " + std::to_string(chosen.code),
                   chosen.code >= 0xC0 && chosen.code <= 0xDF);
        return;
    }
    ADD_FAILURE() << "no cell shows code " << int(chosen.code);
}

TEST_F(ProgramScreens, ChosenCellsOfTheReportAndTheTitleShowTheirSourceFontsGlyphs) {
    runUntilTheKeysRunOut();  // the report
    expectChosenCell(t.machine, {'0', "iso01a-8x16.psf.gz", "default8x16.psf.gz"}, 16);

    t.type("x");
    runUntilTheKeysRunOut();  // the program again, this time to its title, faded in
    const Chosen title[] = {{0xC4, "gr8x8.psf.gz", "alt-8x8.psf.gz"},  // ─
                            {0xB2, "gr8x8.psf.gz", "alt-8x8.psf.gz"},  // ▓
                            {0xB0, "gr8x8.psf.gz", "alt-8x8.psf.gz"},  // ░
                            {'a', "gr8x8.psf.gz", "alt-8x8.psf.gz"},
                            {'g', "gr8x8.psf.gz", "alt-8x8.psf.gz"}};
    for (const Chosen& chosen : title) expectChosenCell(t.machine, chosen, 8);
}

// A whole run, in a scratch directory for its application file: the closing screen's file
// message shows the dash of the file's name in the VGA's shape.
TEST_F(ProgramScreens, TheClosingMessagesDashShowsItsSourceFontsGlyph) {
    const test::ScratchDirectory scratch{test::ScratchDirectory::Use::Entered};
    t.press({test::kEnter, test::kEnter, test::kDown, test::kEnter});  // to the role Courier
    t.type("Blue Lynx");
    for (int field = 0; field < 29; ++field) t.press({test::kEnter});  // the rest left empty
    runProgram();

    ASSERT_EQ(t.textAt(1, 3, 28), "Generating BL-KVX.APP, done.");
    expectChosenCell(t.machine, {'-', "iso01a-8x16.psf.gz", "default8x16.psf.gz"}, 16);
}

}  // namespace
