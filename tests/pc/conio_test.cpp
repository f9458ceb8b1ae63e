// SPDX-License-Identifier: GPL-2.0-or-later
// The console library: output, window, cursor, rectangles and keys on text memory.

#include "pc/api/conio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/run_stopped.h"
#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

// Drives the console calls on a fresh emulated machine for each test and checks the results in
// text memory, the VGA cursor and the BIOS data area. The calls take no machine argument, so
// window, cursor and attribute carry over from one call to the next within a test. Console
// positions count from 1 inside the current window, textAt and attrAt count from 1 on the whole
// screen, and the VGA cursor counts from 0.
struct Console : ::testing::Test {
    test::TestMachine t;
    const pc::Vga& vga() const { return t.machine.vga(); }
};

TEST_F(Console, OutputGoesAtTheCursorInTheCurrentAttributeAndMovesTheHardwareCursor) {
    pc::gotoxy(5, 3);
    pc::textcolor(14);
    pc::textbackground(1);
    EXPECT_EQ(pc::cprintf("n=%d", 42), 4);
    EXPECT_EQ(t.textAt(5, 3, 4), "n=42");
    // Yellow 14 on blue 1 gives 1 * 16 + 14 = 0x1E. The cell under the cursor after the text keeps
    // 0x07, since moving the cursor colours nothing.
    EXPECT_EQ(t.attrAt(5, 3), 0x1E);
    EXPECT_EQ(t.attrAt(9, 3), 0x07);
    EXPECT_EQ(pc::wherex(), 9);
    EXPECT_EQ(pc::wherey(), 3);
    EXPECT_EQ(vga().cursorColumn, 8);
    EXPECT_EQ(vga().cursorRow, 2);
    // The data area holds the row in the high byte and the column in the low byte, both from 0:
    // column 9, row 3 is stored as 0x0208.
    EXPECT_EQ(bda16(pc::bda::kCursorPosition), 0x0208);
}

TEST_F(Console, LineFeedKeepsTheColumnAndCarriageReturnGoesToTheWindowsLeftEdge) {
    pc::window(11, 5, 30, 10);
    pc::cprintf("ab\ncd");
    EXPECT_EQ(t.textAt(11, 5, 2), "ab");
    // After "ab" the cursor is in screen column 13, and the line feed alone moves it down without
    // returning it to column 11.
    EXPECT_EQ(t.textAt(13, 6, 2), "cd");
    pc::cprintf("\n\rx\n\r");
    EXPECT_EQ(t.charAt(11, 7), 'x');
    EXPECT_EQ(pc::wherex(), 1);
    // Two more line feeds lead from screen row 6 to row 8, which is row 4 of a window that starts
    // at row 5.
    EXPECT_EQ(pc::wherey(), 4);
}

TEST_F(Console, BackspaceStopsAtTheWindowsLeftEdgeAndErasesNothing) {
    pc::window(11, 5, 30, 10);
    pc::cprintf("abc\b\b");
    EXPECT_EQ(pc::wherex(), 2);
    EXPECT_EQ(t.textAt(11, 5, 3), "abc");
    // The cursor stands in window column 2, so the first backspace reaches column 1 and the other
    // two do nothing. Z then replaces the a, and the space in column 10 outside the window is
    // untouched.
    pc::cprintf("\b\b\bZ");
    EXPECT_EQ(t.textAt(10, 5, 4), " Zbc");
}

TEST_F(Console, TextWrapsAtTheWindowsRightEdgeAndScrollsTheWindowAtItsBottom) {
    pc::window(11, 5, 15, 6);  // five columns, two rows
    pc::gotoxy(1, 1);
    // Each cell takes two bytes, character first, and a row has 80 cells; indexes 4 and 15 from 0
    // are row 5, column 16, one past the window's right edge.
    t.machine.memory().write8(0xB8000 + (4 * 80 + 15) * 2, '#');  // beside the window
    pc::textattr(0x2F);
    pc::cprintf("12345678");
    EXPECT_EQ(t.textAt(11, 5, 5), "12345");
    EXPECT_EQ(t.textAt(11, 6, 3), "678");
    pc::cprintf("90ABCD");  // fills the second line and starts a third: one scroll
    EXPECT_EQ(t.textAt(11, 5, 5), "67890");
    EXPECT_EQ(t.textAt(11, 6, 5), "ABCD ");
    EXPECT_EQ(t.attrAt(15, 6), 0x2F);  // the new line is blank in the current attribute
    EXPECT_EQ(t.charAt(16, 5), '#');   // nothing outside the window moved
    EXPECT_EQ(t.charAt(10, 5), ' ');
    EXPECT_EQ(pc::wherex(), 5);
    EXPECT_EQ(pc::wherey(), 2);
}

TEST_F(Console, LineFeedAtTheBottomOfTheScreenScrollsTheScreen) {
    pc::gotoxy(1, 1);
    pc::cprintf("top");
    pc::gotoxy(1, 25);
    pc::cprintf("bottom\n\r");
    // The line feed on row 25 moves the whole screen up one row, so "bottom" lands on row 24 and
    // "top" is lost from row 1.
    EXPECT_EQ(t.textAt(1, 24, 6), "bottom");
    EXPECT_EQ(t.textAt(1, 1, 3), "   ");
    EXPECT_EQ(pc::wherey(), 25);
}

TEST_F(Console, AlertSoundsAToneAndWritesNothing) {
    pc::cprintf("a\ab");
    EXPECT_EQ(t.textAt(1, 1, 3), "ab ");
    // The bell leaves two entries: a frequency above zero, then 0, which ends the tone.
    ASSERT_EQ(t.host.tones.size(), 2u);
    EXPECT_GT(t.host.tones[0], 0u);
    EXPECT_EQ(t.host.tones[1], 0u);
}

TEST_F(Console, PutchWritesOneCharacter) {
    pc::gotoxy(3, 2);
    EXPECT_EQ(pc::putch('Q'), 'Q');
    EXPECT_EQ(t.charAt(3, 2), 'Q');
    EXPECT_EQ(pc::wherex(), 4);
}

// A foreground or background of -1 means that the call is left out, so the other half of the start
// attribute can be checked on its own.
struct AttributeCase {
    int start;
    int foreground;
    int background;
    uint8_t expected;
};

class ConsoleAttributes : public ::testing::TestWithParam<AttributeCase> {};

// textcolor sets the low four bits and the blink bit but keeps the background: 0x9E with colour 3
// becomes 0x13, and 0x1E with 128 + 12 becomes 0x9C. textbackground replaces just bits 4 to 6, so
// 0x9E with 4 becomes 0xCE.
TEST_P(ConsoleAttributes, ColourAndBackgroundComposeTheAttribute) {
    const AttributeCase c = GetParam();
    test::TestMachine t;
    pc::textattr(c.start);
    if (c.foreground >= 0) pc::textcolor(c.foreground);
    if (c.background >= 0) pc::textbackground(c.background);
    EXPECT_EQ(t.machine.console().attribute, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ConsoleAttributes,
                         ::testing::Values(AttributeCase{0x07, 15, 1, 0x1F},
                                           AttributeCase{0x07, 4, -1, 0x04},
                                           AttributeCase{0x9E, -1, 4, 0xCE},  // blink kept
                                           AttributeCase{0x1E, 128 + 12, -1, 0x9C},
                                           AttributeCase{0x9E, 3, -1, 0x13},  // blink cleared
                                           AttributeCase{0x07, -1, 9, 0x17},  // background & 7
                                           AttributeCase{0x07, 0x7F, -1, 0x0F}));

TEST_F(Console, ClrscrBlanksOnlyTheWindowInTheCurrentAttribute) {
    // Filling the last cell of row 25 scrolls the screen once, which leaves row 25 blank and rows
    // 1 to 24 full of x. The checks below stay within rows 9 to 13 and are not affected.
    for (int row = 1; row <= 25; ++row) {
        pc::gotoxy(1, row);
        pc::cprintf("%s", std::string(80, 'x').c_str());
    }
    pc::window(20, 10, 29, 12);
    pc::textcolor(15);
    pc::textbackground(4);
    pc::clrscr();
    for (int row = 10; row <= 12; ++row) {
        // Twelve cells from column 19 cover one x on each side of the ten window columns 20 to 29.
        EXPECT_EQ(t.textAt(19, row, 12), "x          x");
        EXPECT_EQ(t.attrAt(20, row), 0x4F);
        EXPECT_EQ(t.attrAt(29, row), 0x4F);
        EXPECT_EQ(t.attrAt(30, row), 0x07);
    }
    EXPECT_EQ(t.charAt(20, 9), 'x');
    EXPECT_EQ(t.charAt(20, 13), 'x');
    EXPECT_EQ(pc::wherex(), 1);
    EXPECT_EQ(pc::wherey(), 1);
    // The cursor goes home to the window's corner, column 20 and row 10 on the screen, which the
    // VGA counts as 19 and 9.
    EXPECT_EQ(vga().cursorColumn, 19);
    EXPECT_EQ(vga().cursorRow, 9);
}

TEST_F(Console, ClreolBlanksToTheWindowsRightEdge) {
    pc::cprintf("%s", std::string(80, 'x').c_str());
    pc::window(1, 1, 40, 25);
    pc::gotoxy(31, 1);
    pc::textattr(0x30);
    pc::clreol();
    // Columns 31 to 40 are blanked and column 41 keeps its x, because the line ends at the
    // window's edge and not at the screen's. The cursor stays where it was.
    EXPECT_EQ(t.textAt(30, 1, 12), "x          x");
    EXPECT_EQ(t.attrAt(40, 1), 0x30);
    EXPECT_EQ(pc::wherex(), 31);
}

// Corners are inclusive and count from 1 on the screen. The rectangle test for gettext and puttext
// uses the same type.
struct WindowCase {
    int left, top, right, bottom;
};

class ConsoleWindowRefused : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ConsoleWindowRefused, TheOldWindowAndCursorStay) {
    const WindowCase c = GetParam();
    test::TestMachine t;
    pc::window(2, 3, 70, 20);
    // An accepted window call puts the cursor at 1, 1, so a cursor away from home shows that the
    // refused call changed nothing.
    pc::gotoxy(4, 5);
    pc::window(c.left, c.top, c.right, c.bottom);
    pc::text_info info{};
    pc::gettextinfo(&info);
    EXPECT_EQ(info.winleft, 2);
    EXPECT_EQ(info.wintop, 3);
    EXPECT_EQ(info.winright, 70);
    EXPECT_EQ(info.winbottom, 20);
    EXPECT_EQ(pc::wherex(), 4);
    EXPECT_EQ(pc::wherey(), 5);
}

// The cases step over each screen edge by one, swap left with right and top with bottom, and lie
// wholly off the screen.
INSTANTIATE_TEST_SUITE_P(Table, ConsoleWindowRefused,
                         ::testing::Values(WindowCase{0, 1, 80, 25}, WindowCase{1, 0, 80, 25},
                                           WindowCase{1, 1, 81, 25}, WindowCase{1, 1, 80, 26},
                                           WindowCase{10, 1, 9, 25}, WindowCase{1, 10, 80, 9},
                                           WindowCase{-5, -5, -1, -1}));

TEST_F(Console, WindowFollowsTheRowsOfTheScreen) {
    pc::window(1, 1, 80, 50);  // not on a 25-row screen
    EXPECT_EQ(t.machine.console().winBottom, 25);
    call10(0x1112, 0);  // 50 rows, the window is the whole screen again
    EXPECT_EQ(t.machine.console().winBottom, 50);
    // The same bottom row 50 that was refused above is accepted now, since the limit follows the
    // rows in use after the font load.
    pc::window(1, 30, 80, 50);
    EXPECT_EQ(t.machine.console().winTop, 30);
    EXPECT_EQ(pc::wherey(), 1);
    EXPECT_EQ(vga().cursorRow, 29);
    pc::text_info info{};
    pc::gettextinfo(&info);
    EXPECT_EQ(info.screenheight, 50);
    EXPECT_EQ(info.screenwidth, 80);
    EXPECT_EQ(info.currmode, 64);
    // Row 21 of a window starting at row 30 is screen row 50, so the line feed scrolls the text up
    // to row 49.
    pc::gotoxy(1, 21);
    pc::cprintf("end\n");  // the bottom of the window is row 50
    EXPECT_EQ(t.textAt(1, 49, 3), "end");
}

TEST_F(Console, GotoxyOutsideTheWindowIsIgnored) {
    pc::window(10, 10, 19, 14);
    pc::gotoxy(3, 2);
    // The window is 10 columns by 5 rows, so column 11 and row 6 are the first ones outside; the
    // corner 10, 5 below is still accepted.
    for (auto [column, row] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 6}, {-1, -1}, {100, 100}}) {
        pc::gotoxy(column, row);
        EXPECT_EQ(pc::wherex(), 3);
        EXPECT_EQ(pc::wherey(), 2);
    }
    pc::gotoxy(10, 5);
    EXPECT_EQ(pc::wherex(), 10);
    EXPECT_EQ(pc::wherey(), 5);
    EXPECT_EQ(vga().cursorColumn, 18);
    EXPECT_EQ(vga().cursorRow, 13);
}

TEST_F(Console, GetTextAndPutTextRoundTrip) {
    for (int row = 1; row <= 4; ++row) {
        pc::gotoxy(1, row);
        pc::textattr(0x10 + row);
        pc::cprintf("row%d-abcdef", row);
    }
    // Three columns by two rows, with a character and an attribute byte for each cell, make 12
    // bytes, stored row by row.
    std::vector<uint8_t> saved(3 * 2 * 2);
    ASSERT_EQ(pc::gettext(4, 2, 6, 3, saved.data()), 1);
    const std::vector<uint8_t> expected = {'2', 0x12, '-', 0x12, 'a', 0x12,
                                           '3', 0x13, '-', 0x13, 'a', 0x13};
    EXPECT_EQ(saved, expected);
    pc::clrscr();
    // The target includes the screen's last cell. Unlike printed text, a copied rectangle scrolls
    // nothing, so "2-a" stays on row 24.
    ASSERT_EQ(pc::puttext(78, 24, 80, 25, saved.data()), 1);
    EXPECT_EQ(t.textAt(78, 24, 3), "2-a");
    EXPECT_EQ(t.textAt(78, 25, 3), "3-a");
    EXPECT_EQ(t.attrAt(80, 25), 0x13);
}

TEST_F(Console, RectanglesOffTheScreenOrInvertedCopyNothing) {
    const WindowCase bad[] = {{0, 1, 5, 5}, {1, 1, 81, 5}, {1, 1, 5, 26},
                              {5, 1, 4, 5}, {1, 5, 5, 4},  {1, 0, 1, 1}};
    for (const WindowCase& c : bad) {
        // The fill value 0xAA shows that a refused gettext leaves the buffer alone, and it would
        // show up on the blank screen if a refused puttext wrote anything.
        std::vector<uint8_t> buffer(200, 0xAA);
        EXPECT_EQ(pc::gettext(c.left, c.top, c.right, c.bottom, buffer.data()), 0);
        EXPECT_EQ(buffer, std::vector<uint8_t>(200, 0xAA));
        EXPECT_EQ(pc::puttext(c.left, c.top, c.right, c.bottom, buffer.data()), 0);
    }
    for (uint32_t i = 0; i < 4000; i += 2) ASSERT_EQ(t.machine.memory().read8(0xB8000 + i), ' ');
}

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(Console, GetchGivesExtendedKeysAsZeroThenTheScanCode) {
    // A low byte of 0xE0 marks an extended key only with a scan code beside it: 0x48E0 reads as 0
    // and then 72, while 0x00E0 is the plain character.
    t.press({test::key('a'), test::kUp, 0x48E0, test::kEnter, 0x00E0});
    EXPECT_EQ(pc::getch(), 'a');
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_NE(pc::kbhit(), 0);  // the scan code is still to come
    EXPECT_EQ(pc::getch(), 72);
    EXPECT_EQ(pc::getch(), 0);  // the grey Up key of the enhanced keyboard
    EXPECT_EQ(pc::getch(), 72);
    EXPECT_EQ(pc::getch(), 13);
    EXPECT_EQ(pc::getch(), 0xE0);           // the character 0xE0 typed on the keypad
    EXPECT_EQ(t.textAt(1, 1, 5), "     ");  // no echo
}

TEST_F(Console, KbhitConsumesNothingAndWaitsOneTickWithoutAKey) {
    EXPECT_EQ(pc::kbhit(), 0);
    const uint32_t ticks = t.machine.tickCount();
    EXPECT_EQ(pc::kbhit(), 0);
    EXPECT_GE(t.machine.tickCount(), ticks + 1);  // time went on while polling

    t.press({test::key('z')});
    // The empty loop can end because each kbhit that finds no key lets time pass, and the pressed
    // key arrives as the machine's time goes on.
    while (!pc::kbhit()) {
    }
    EXPECT_NE(pc::kbhit(), 0);
    EXPECT_EQ(t.machine.keyboard().count(), 1);
    EXPECT_EQ(pc::getch(), 'z');
}

TEST_F(Console, GetchWaitsForAKeyThatComesLater) {
    t.press({test::key('k')});
    EXPECT_EQ(pc::getch(), 'k');
    // With the scripted keys used up, waiting would never end, so getch throws instead of hanging
    // the test.
    EXPECT_THROW(pc::getch(), pc::InputExhausted);  // no key will ever come
}

}  // namespace
