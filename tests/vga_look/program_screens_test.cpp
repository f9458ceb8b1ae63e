// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures of the program's screens as a VGA shows them: the start-up report and the closing
// screen in the PC's 8x16 font, the title in its 8x8 font, and the cursor as the underline on
// scan lines 13 and 14, blinking at the VGA's rate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "console_font.h"
#include "host/common/frame_renderer.h"
#include "pc/run_stopped.h"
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
// in the foreground where the glyph has them, the background elsewhere and in the ninth column.
void expectCell(const host::Image& image, int column, int row, const uint8_t* glyph, int height,
                Pixel foreground, Pixel background, const std::string& what) {
    int wrong = 0;
    for (int line = 0; line < height; ++line) {
        for (int dot = 0; dot < kCellWidth; ++dot) {
            const bool lit = dot < 8 && (glyph[line] & (0x80 >> dot));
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
    const look::ConsoleFont font = look::readConsoleFont("default8x16.psf.gz");
    ASSERT_EQ(font.height, 16) << "default8x16.psf.gz from console-data is needed";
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
    const look::ConsoleFont font = look::readConsoleFont("alt-8x8.psf.gz");
    ASSERT_EQ(font.height, 8) << "alt-8x8.psf.gz from console-data is needed";
    t.type("x");              // past the report
    runUntilTheKeysRunOut();  // the title is shown, faded in
    const pc::Vga& vga = t.machine.vga();
    ASSERT_EQ(vga.rows, 50);
    const host::Image image = host::renderScreen(t.machine);
    // Every cell whose code the PC's 8x8 shapes cover there (ASCII, box drawing and blocks)
    // shows that glyph in its colours; the cursor is off.
    int checked = 0;
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < 80; ++column) {
            const uint32_t cell = 0xB8000 + static_cast<uint32_t>((row * 80 + column) * 2);
            const uint8_t code = t.machine.memory().read8(cell);
            const uint8_t attribute = t.machine.memory().read8(cell + 1);
            if (code >= 0x80 && (code < 0xB0 || code > 0xDF)) continue;
            const bool lineGraphic = code >= 0xC0 && code <= 0xDF;
            if (lineGraphic) continue;  // their ninth column repeats the eighth
            auto colour = [&](int c) {
                const pc::Rgb6 rgb = vga.textColour(c);
                auto eight = [](uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); };
                return Pixel{eight(rgb.red), eight(rgb.green), eight(rgb.blue)};
            };
            expectCell(image, column, row, font.glyph(code), 8, colour(attribute & 15),
                       colour((attribute >> 4) & 7), "code " + std::to_string(code));
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
}

TEST_F(ProgramScreens, ClosingScreenInThePcsFontWithTheUnderlineCursor) {
    const look::ConsoleFont font = look::readConsoleFont("default8x16.psf.gz");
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

}  // namespace
