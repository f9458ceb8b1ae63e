// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal host's frames fed into a real terminal emulator (libvterm): what it shows must
// be the emulated screen, cell for cell, and each frame must draw only what changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/common/cp437.h"
#include "host/terminal/final_screen.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/term_frame.h"
#include "host/terminal/view_focus.h"
#include "terminal_vterm_screen.h"

namespace {

using host::ColourMode;

// The adapter's state as mode 3 leaves it: the default palette and DAC, a font in which the
// blank is empty, the full block full and the upper half block half lit.
struct Screen {
    pc::Vga vga;
    std::unique_ptr<pc::Memory> memory = std::make_unique<pc::Memory>();

    Screen() {
        const uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
        const pc::Rgb6 colours[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
        for (int i = 0; i < 16; ++i) {
            vga.palette[i] = palette[i];
            vga.dac[palette[i]] = colours[i];
        }
        for (int code = 0; code < 256; ++code)
            for (int line = 0; line < 16; ++line) {
                uint8_t bits = code == 0xDB ? 0xFF : code == 0xDF ? (line < 8 ? 0xFF : 0) : 0;
                if (code > 0x20 && code < 0x7F && line % 4 == 1) bits = 0x3C;
                vga.fontBlocks[0][code * pc::Vga::kGlyphBytes + line] = bits;
            }
        fill(' ', 0x07);
    }
    void put(int column, int row, uint8_t ch, uint8_t attr) {
        uint32_t at = 0xB8000 + 2 * static_cast<uint32_t>(row * vga.columns + column);
        memory->write8(at, ch);
        memory->write8(at + 1, attr);
    }
    void fill(uint8_t ch, uint8_t attr) {
        for (int r = 0; r < vga.rows; ++r)
            for (int c = 0; c < vga.columns; ++c) put(c, r, ch, attr);
    }
    // A screen that uses every colour pair, blinking, and the graphic characters.
    void pattern() {
        for (int r = 0; r < vga.rows; ++r)
            for (int c = 0; c < vga.columns; ++c)
                put(c, r, static_cast<uint8_t>((r * 7 + c * 3) % 256),
                    static_cast<uint8_t>((r * 16 + c) % 256));
    }
    host::ScreenImage image() const { return host::captureScreen(vga, *memory); }
};

// Draws frames into a terminal of the given size, as the host does.
struct Terminal {
    Terminal(int columns, int rows, ColourMode colourMode = ColourMode::TrueColour)
        : vterm(columns, rows), mode(colourMode) {
        vterm.feed(host::enterSequence());
    }
    std::string show(const Screen& screen) {
        vterm.damaged.clear();
        std::string bytes =
            writer.update(host::layoutScreen(screen.image(), vterm.columns, vterm.rows, mode));
        vterm.feed(bytes);
        return bytes;
    }
    test::VtermScreen vterm;
    host::FrameWriter writer;
    ColourMode mode;
};

uint32_t rgbOf(VTermColor c) {
    return c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue;
}
uint32_t rgbOf(host::Rgb8 c) {
    return c.red << 16 | c.green << 8 | c.blue;
}

char32_t expectedGlyph(uint8_t code) {
    return code == 0 || code == 0xFF ? U' ' : host::cp437ToUnicode(code);
}

// Every cell of the terminal shows the emulated cell: glyph, colours (foreground only where a
// glyph shows it) and blinking.
void expectShowsScreen(const Terminal& t, const Screen& screen) {
    host::ScreenImage image = screen.image();
    int mismatches = 0;
    for (int r = 0; r < image.rows; ++r)
        for (int c = 0; c < image.columns; ++c) {
            const host::ScreenCell& want = image.at(c, r);
            VTermScreenCell got = t.vterm.cell(c, r);
            char32_t glyph = t.vterm.glyph(c, r);
            bool ok = glyph == expectedGlyph(want.character) &&
                      rgbOf(t.vterm.rgb(got.bg)) == rgbOf(want.backgroundRgb);
            if (glyph != U' ')
                ok = ok && rgbOf(t.vterm.rgb(got.fg)) == rgbOf(want.foregroundRgb) &&
                     static_cast<bool>(got.attrs.blink) == want.blink;
            if (!ok && ++mismatches <= 5)
                ADD_FAILURE() << "cell " << c << "," << r << ": glyph U+" << std::hex
                              << static_cast<uint32_t>(glyph) << " want U+"
                              << static_cast<uint32_t>(expectedGlyph(want.character)) << " bg "
                              << rgbOf(t.vterm.rgb(got.bg)) << " want "
                              << rgbOf(want.backgroundRgb);
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(TerminalRenderer, FirstFrameShowsEveryCell) {
    Screen screen;
    screen.pattern();
    Terminal t(80, 25);
    t.show(screen);
    expectShowsScreen(t, screen);
    EXPECT_TRUE(t.vterm.altScreen);
}

TEST(TerminalRenderer, BrightBackgroundInsteadOfBlink) {
    Screen screen;
    screen.pattern();
    screen.vga.blinkEnabled = false;
    Terminal t(80, 25);
    t.show(screen);
    expectShowsScreen(t, screen);
    EXPECT_EQ(t.vterm.penAttribute(VTERM_ATTR_BLINK), 0);
}

TEST(TerminalRenderer, NothingChangedSendsNothing) {
    Screen screen;
    screen.pattern();
    Terminal t(80, 25);
    t.show(screen);
    EXPECT_EQ(t.show(screen), "");
}

TEST(TerminalRenderer, OneCellChangeDrawsOnlyThatCell) {
    for (ColourMode mode :
         {ColourMode::TrueColour, ColourMode::Colours256, ColourMode::Colours16}) {
        Screen screen;
        screen.pattern();
        Terminal t(80, 25, mode);
        t.show(screen);
        screen.put(41, 12, 'K', 0x1E);
        std::string bytes = t.show(screen);
        EXPECT_EQ(t.vterm.damaged, (std::set<std::pair<int, int>>{{41, 12}}));
        EXPECT_EQ(t.vterm.glyph(41, 12), U'K');
        // One move there, the colours, the glyph, and the cursor back to its place.
        EXPECT_LT(bytes.size(), 48u) << "mode " << static_cast<int>(mode);
        if (mode == ColourMode::TrueColour) expectShowsScreen(t, screen);
    }
}

TEST(TerminalRenderer, DacChangeRedrawsEveryCellOfThatColourAndNothingElse) {
    Screen screen;
    screen.pattern();
    Terminal t(80, 25);
    t.show(screen);
    screen.vga.dac[1] = {10, 20, 30};  // text colour 1, blue
    t.show(screen);
    expectShowsScreen(t, screen);
    std::set<std::pair<int, int>> usesBlue;
    host::ScreenImage image = screen.image();
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            const host::ScreenCell& cell = image.at(c, r);
            bool blank = expectedGlyph(cell.character) == U' ';
            if (cell.background == 1 || (!blank && cell.foreground == 1)) usesBlue.insert({c, r});
        }
    EXPECT_FALSE(usesBlue.empty());
    EXPECT_EQ(t.vterm.damaged, usesBlue);
}

TEST(TerminalRenderer, SwitchFrom25To50Rows) {
    Screen screen;
    screen.pattern();
    Terminal t(80, 50);
    t.show(screen);
    screen.vga.rows = 50;
    screen.vga.charHeight = 8;
    screen.pattern();
    t.show(screen);
    expectShowsScreen(t, screen);
    // And back: rows 25 to 49 of the terminal are blank again.
    screen.vga.rows = 25;
    screen.vga.charHeight = 16;
    t.show(screen);
    expectShowsScreen(t, screen);
    for (int r = 25; r < 50; ++r) EXPECT_EQ(t.vterm.glyph(10, r), U' ') << r;
}

TEST(TerminalRenderer, FiftyRowsOnAShorterTerminalAsHalfBlocks) {
    Screen screen;
    screen.vga.rows = 50;
    screen.vga.charHeight = 8;
    screen.fill(' ', 0x10);         // blue background
    screen.put(3, 20, 0xDB, 0x0E);  // a yellow full block over
    screen.put(3, 21, ' ', 0x40);   // a red blank
    Terminal t(80, 30);
    t.show(screen);
    EXPECT_EQ(t.vterm.glyph(3, 10), U'\u2580');
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(3, 10).fg)), 0xFFFF55u);
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(3, 10).bg)), 0xAA0000u);
    EXPECT_EQ(t.vterm.glyph(4, 10), U' ');
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(4, 10).bg)), 0x0000AAu);
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(79, 24).bg)), 0x0000AAu);  // the 50th row's pair
    VTermColor belowTheScreen = t.vterm.cell(79, 25).bg;
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&belowTheScreen));
}

// 80x24, the usual default size, is one row short of the half-height view: it is shown with its
// last row (the screen's rows 48 and 49) cut, and the size message on the terminal's last line.
TEST(TerminalRenderer, FiftyRowsOnTwentyFourRowsAsHalfBlocksWithTheLastRowCut) {
    Screen screen;
    screen.vga.rows = 50;
    screen.vga.charHeight = 8;
    screen.fill(' ', 0x10);
    screen.put(3, 20, 0xDB, 0x0E);
    screen.put(3, 21, ' ', 0x40);
    for (int i = 0; i < 5; ++i) screen.put(37 + i, 25, "[KVX]"[i], 0x0D);
    screen.put(60, 45, ' ', 0x40);  // the lower half of terminal row 22
    Terminal t(80, 24);
    t.show(screen);
    EXPECT_EQ(t.vterm.glyph(3, 10), U'\u2580');
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(3, 10).fg)), 0xFFFF55u);
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(3, 10).bg)), 0xAA0000u);
    std::u32string words;
    for (int c = 37; c < 42; ++c) words += t.vterm.glyph(c, 12);
    EXPECT_TRUE(words == U"[KVX]");
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(60, 22).bg)), 0xAA0000u);
    std::u32string last;
    for (int c = 0; c < 80; ++c) last += t.vterm.glyph(c, 23);
    EXPECT_EQ(last.find(U" The terminal is 80x24; kvxapp needs 80x25. "), 0u);
}

TEST(TerminalRenderer, TooSmallShowsTheCursorsPartAndTheNeededSize) {
    Screen screen;
    screen.pattern();
    screen.put(70, 20, 'X', 0x07);
    screen.vga.cursorColumn = 70;
    screen.vga.cursorRow = 20;
    Terminal t(60, 15);
    t.show(screen);
    // 60x14 of the screen, placed so that the cursor is inside: columns 11-70, rows 7-20.
    EXPECT_EQ(t.vterm.glyph(59, 13), U'X');
    EXPECT_EQ(t.vterm.cursor().col, 59);
    EXPECT_EQ(t.vterm.cursor().row, 13);
    std::u32string message;
    for (int c = 0; c < 60; ++c) message += t.vterm.glyph(c, 14);
    EXPECT_NE(message.find(U"60x15"), std::u32string::npos);
    EXPECT_NE(message.find(U"80x25"), std::u32string::npos);
}

TEST(TerminalRenderer, CursorFollowsTheMachine) {
    Screen screen;
    Terminal t(80, 25);
    screen.vga.cursorColumn = 12;
    screen.vga.cursorRow = 7;
    screen.vga.cursorStart = 14;
    screen.vga.cursorEnd = 15;
    t.show(screen);
    EXPECT_EQ(t.vterm.cursor().col, 12);
    EXPECT_EQ(t.vterm.cursor().row, 7);
    EXPECT_TRUE(t.vterm.cursorVisible);
    EXPECT_EQ(t.vterm.cursorShape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
    screen.vga.cursorStart = 0;
    t.show(screen);
    EXPECT_EQ(t.vterm.cursorShape, VTERM_PROP_CURSORSHAPE_BLOCK);
    screen.vga.cursorStart = 0x20;  // hidden
    t.show(screen);
    EXPECT_FALSE(t.vterm.cursorVisible);
}

TEST(TerminalRenderer, SixteenColoursUseTheTerminalsColourNumbers) {
    Screen screen;
    screen.put(0, 0, 'A', 0x1E);  // yellow on blue
    Terminal t(80, 25, ColourMode::Colours16);
    t.show(screen);
    VTermScreenCell cell = t.vterm.cell(0, 0);
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg));
    EXPECT_EQ(cell.fg.indexed.idx, 11);  // bright yellow
    EXPECT_EQ(cell.bg.indexed.idx, 4);   // blue
    // A DAC entry faded to dark grey shows as the nearest of the 16.
    screen.vga.dac[62] = {22, 22, 22};
    t.show(screen);
    EXPECT_EQ(t.vterm.cell(0, 0).fg.indexed.idx, 8);
}

TEST(TerminalRenderer, RestoreSequenceLeavesThePrimaryScreenWithDefaultAttributes) {
    test::VtermScreen vterm(80, 25);
    vterm.feed("shell$ ");
    vterm.feed(host::enterSequence());
    Screen screen;
    screen.pattern();
    screen.vga.cursorStart = 0x20;
    host::FrameWriter writer;
    vterm.feed(writer.update(host::layoutScreen(screen.image(), 80, 25, ColourMode::TrueColour)));
    EXPECT_TRUE(vterm.altScreen);
    EXPECT_FALSE(vterm.cursorVisible);
    vterm.feed(host::restoreSequence());
    EXPECT_FALSE(vterm.altScreen);
    EXPECT_TRUE(vterm.cursorVisible);
    EXPECT_EQ(vterm.glyph(0, 0), U's');
    EXPECT_EQ(vterm.cursor().col, 7);
    EXPECT_EQ(vterm.penAttribute(VTERM_ATTR_BLINK), 0);
    VTermColor fg = vterm.penColour(VTERM_ATTR_FOREGROUND);
    VTermColor bg = vterm.penColour(VTERM_ATTR_BACKGROUND);
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&fg));
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&bg));
}

TEST(TerminalRenderer, FinalScreenKeepsTheRowsDownToTheLastNonBlankInTheirColours) {
    Screen screen;
    screen.fill(' ', 0x07);
    for (int c = 0; c < 80; ++c) screen.put(c, 3, ' ', 0x1F);  // a blue bar
    screen.put(5, 3, 'H', 0x1F);
    screen.put(0, 5, 'G', 0x07);
    screen.put(2, 5, 'r', 0x04);
    test::VtermScreen vterm(80, 25);
    vterm.feed(host::finalScreenText(screen.image(), ColourMode::TrueColour, 80, 25));
    EXPECT_EQ(vterm.cursor().row, 6);  // six rows, then the prompt
    EXPECT_EQ(vterm.cursor().col, 0);
    EXPECT_EQ(vterm.glyph(5, 3), U'H');
    EXPECT_EQ(rgbOf(vterm.rgb(vterm.cell(79, 3).bg)), 0x0000AAu);
    EXPECT_EQ(rgbOf(vterm.rgb(vterm.cell(5, 3).fg)), 0xFFFFFFu);
    EXPECT_EQ(vterm.glyph(0, 5), U'G');
    EXPECT_EQ(vterm.glyph(2, 5), U'r');
    EXPECT_EQ(rgbOf(vterm.rgb(vterm.cell(2, 5).fg)), 0xAA0000u);
    EXPECT_EQ(vterm.penAttribute(VTERM_ATTR_BLINK), 0);
    VTermColor bg = vterm.penColour(VTERM_ATTR_BACKGROUND);
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&bg));
}

// The console's own lines (light grey on black, as DOS prints) are left in the terminal's own
// colours, so a light theme shows no black strips; and only as many rows as the terminal
// shows with the prompt below are left, the last ones, so a 50-row picture ended by Ctrl-C on a
// 25-row terminal does not fill the scrollback.
TEST(TerminalRenderer, FinalScreenConsoleLinesInTheTerminalsColoursAndNoMoreThanItsHeight) {
    Screen screen;
    screen.fill(' ', 0x07);
    for (int c = 0; c < 80; ++c) screen.put(c, 0, ' ', 0x1E);  // the credits bar
    screen.put(2, 0, 'K', 0x1E);
    screen.put(0, 2, 'G', 0x07);
    test::VtermScreen vterm(80, 25);
    vterm.feed(host::finalScreenText(screen.image(), ColourMode::TrueColour, 80, 25));
    VTermScreenCell console = vterm.cell(0, 2);
    EXPECT_EQ(vterm.glyph(0, 2), U'G');
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&console.fg));
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&console.bg));
    EXPECT_EQ(rgbOf(vterm.rgb(vterm.cell(2, 0).bg)), 0x0000AAu) << "the bar keeps its colours";

    Screen title;
    title.vga.rows = 50;
    title.vga.charHeight = 8;
    title.fill(0xDB, 0x05);
    for (int r = 0; r < 50; ++r) title.put(0, r, static_cast<uint8_t>('A' + r % 26), 0x05);
    const std::string left = host::finalScreenText(title.image(), ColourMode::TrueColour, 80, 25);
    EXPECT_EQ(std::count(left.begin(), left.end(), '\n'), 24);
    test::VtermScreen shell(80, 25);
    shell.feed(left);
    EXPECT_EQ(shell.glyph(0, 0), U'A') << "the screen's rows 26 to 49";
    EXPECT_EQ(shell.glyph(0, 23), U'X');
}

// At half height, the title's words stay words: a character that is no block or blank is shown
// as itself in its own colours; blocks and blanks still make half blocks.
TEST(TerminalRenderer, HalfHeightShowsWritingAsItselfAndPicturesAsHalfBlocks) {
    Screen screen;
    screen.vga.rows = 50;
    screen.vga.charHeight = 8;
    screen.fill(' ', 0x10);
    const std::string word = "[KVX]";
    for (int i = 0; i < 5; ++i) screen.put(10 + i, 20, static_cast<uint8_t>(word[i]), 0x1F);
    screen.put(30, 41, 'k', 0x4E);  // in the lower cell, under a blank
    screen.put(3, 22, 0xDB, 0x0E);  // a yellow full block over a blank
    Terminal t(80, 30);
    t.show(screen);
    std::u32string shown;
    for (int i = 0; i < 5; ++i) shown += t.vterm.glyph(10 + i, 10);
    EXPECT_EQ(shown, U"[KVX]");
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(11, 10).fg)), 0xFFFFFFu);
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(11, 10).bg)), 0x0000AAu);
    EXPECT_EQ(t.vterm.glyph(30, 20), U'k');
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(30, 20).fg)), 0xFFFF55u);
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(30, 20).bg)), 0xAA0000u);
    EXPECT_EQ(t.vterm.glyph(3, 11), U'\u2580');
    EXPECT_EQ(rgbOf(t.vterm.rgb(t.vterm.cell(3, 11).fg)), 0xFFFF55u);
}

// The last line names the least terminal that shows the screen, in words that fit its width.
TEST(TerminalRenderer, TheSizeMessageFitsAndNamesTheLeastSize) {
    struct Case {
        int screenRows, columns, rows;
        const char32_t* message;
    } cases[] = {
        {25, 60, 20, U" The terminal is 60x20; kvxapp needs 80x25. "},
        {25, 40, 10, U" 40x10; kvxapp needs 80x25 "},
        {25, 20, 6, U" needs 80x25 "},
        {25, 8, 4, U"80x25"},
        {50, 80, 24, U" The terminal is 80x24; kvxapp needs 80x25. "},
        {50, 79, 25, U" The terminal is 79x25; kvxapp needs 80x25. "},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.vga.rows = c.screenRows;
        screen.vga.charHeight = c.screenRows == 50 ? 8 : 16;
        Terminal t(c.columns, c.rows);
        t.show(screen);
        std::u32string line;
        for (int column = 0; column < c.columns; ++column)
            line += t.vterm.glyph(column, c.rows - 1);
        const std::u32string want = c.message;
        EXPECT_TRUE(line.substr(0, want.size()) == want)
            << c.columns << "x" << c.rows << " for " << c.screenRows << " rows";
        EXPECT_TRUE(line.substr(want.size()).find_first_not_of(U' ') == std::u32string::npos);
    }
}

// With the cursor hidden, as in the role menu, a terminal too small for the screen follows the
// highlight bar as it moves, down, up and wrapping round.
TEST(TerminalRenderer, ASmallTerminalFollowsAMovingHighlight) {
    Screen screen;
    screen.vga.cursorStart = 0x20;  // hidden
    for (int row = 8; row <= 17; ++row)
        for (int column = 30; column < 50; ++column) screen.put(column, row, 'i', 0x1F);
    auto highlight = [&screen](int row, uint8_t attr) {
        for (int column = 30; column < 50; ++column) screen.put(column, row, 'i', attr);
    };
    host::ViewFocus focus;
    auto barRow = [&](const Screen& s) {  // the terminal row that shows the bar, -1 if none
        host::ScreenImage image = s.image();
        focus.follow(image);
        host::TermFrame frame = host::layoutScreen(image, 40, 10, ColourMode::Colours16);
        for (int row = 0; row < frame.rows - 1; ++row)
            for (int column = 0; column < frame.columns; ++column)
                if (frame.at(column, row).glyph == U'i' &&
                    frame.at(column, row).background.value == 7)
                    return row;
        return -1;
    };
    barRow(screen);
    for (int row : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 16, 15, 8, 17}) {
        for (int r = 8; r <= 17; ++r) highlight(r, r == row ? 0x70 : 0x1F);
        EXPECT_NE(barRow(screen), -1) << "the bar on row " << row << " is out of view";
    }
}

}  // namespace
