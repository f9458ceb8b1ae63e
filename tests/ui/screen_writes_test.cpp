// SPDX-License-Identifier: GPL-2.0-or-later
// Texts, centring, colour runs and whole-page writes, seen in text memory.

#include <string>

#include "pc/api/conio.h"
#include "ui/primitives.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Calls the drawing functions and reads characters and attributes back from text memory, two bytes
// to a cell. Positions are 1-based, column before row. Many tests fill the page first, so that a
// cell written by mistake stands out. The row width follows the video mode byte at 0x449, which
// tests rewrite in place of a mode change; charAt and attrAt assume 80 columns, so the 40-column
// results are read by byte offset.
class ScreenWritesTest : public UiTest {};

TEST_F(ScreenWritesTest, WriteAtPutsCharactersAndTheAttributeOfBothColours) {
    fillScreen('.', 7, 0);
    writeAt(10, 3, 14, 1, "Hi!");
    EXPECT_EQ(pc.textAt(10, 3, 3), "Hi!");
    // The attribute is background * 16 + text colour: 1 * 16 + 14 = 0x1E.
    for (int column = 10; column < 13; ++column) EXPECT_EQ(pc.attrAt(column, 3), 0x1E);
    EXPECT_EQ(pc.charAt(13, 3), '.');  // nothing after the text
    EXPECT_EQ(pc.attrAt(13, 3), 0x07);
    EXPECT_EQ(pc.charAt(9, 3), '.');
    // A bright background sets bit 7.
    writeAt(1, 1, 15, 12, "x");
    EXPECT_EQ(pc.attrAt(1, 1), 0xCF);
}

TEST_F(ScreenWritesTest, EmptyTextWritesNothing) {
    const Page before = page();
    writeAt(5, 5, 15, 4, "");
    EXPECT_EQ(page(), before);
}

TEST_F(ScreenWritesTest, TextPastColumn80ContinuesInColumn1OfTheNextRow) {
    // Columns 78 to 80 take "ABC"; text memory has no gap between rows, so the next cell is column
    // 1 of row 5.
    writeAt(78, 4, 7, 0, "ABCDE");
    EXPECT_EQ(pc.textAt(78, 4, 3), "ABC");
    EXPECT_EQ(pc.textAt(1, 5, 2), "DE");
    EXPECT_EQ(pc.attrAt(2, 5), 0x07);
}

TEST_F(ScreenWritesTest, FortyColumnModeHasRowsOfFortyCells) {
    machine().memory().write8(0x449, 1);  // video mode 1
    writeAt(1, 2, 15, 0, "R");
    // A row of 40 cells is 80 bytes, so row 2 begins at byte 80 with its attribute at 81.
    EXPECT_EQ(machine().memory().read8(kTextPage + 80), 'R');
    EXPECT_EQ(machine().memory().read8(kTextPage + 81), 0x0F);
    writeCentered(1, 15, 0, "1234567890");  // (40 - 10) / 2 = 15 free cells before it
    EXPECT_EQ(machine().memory().read8(kTextPage + 15 * 2), '1');
}

TEST_F(ScreenWritesTest, RowWidthIsReadAtEachCall) {
    writeAt(1, 2, 7, 0, "E");  // mode 3: row 2 at byte 160
    machine().memory().write8(0x449, 0);
    // The same position lands on another byte, which shows that the width is not kept from the
    // first call.
    writeAt(1, 2, 7, 0, "F");  // mode 0: row 2 at byte 80
    EXPECT_EQ(machine().memory().read8(kTextPage + 160), 'E');
    EXPECT_EQ(machine().memory().read8(kTextPage + 80), 'F');
}

struct CentringCase {
    int length;
    int firstColumn;
};

TEST_F(ScreenWritesTest, CentringHalvesTheFreeSpaceDownwards) {
    // The start is (80 - length) / 2, rounded down, plus 1. Lengths 36 and 35 both leave 22 whole
    // cells and start in column 23; length 79 leaves none and starts in column 1.
    for (const CentringCase c :
         {CentringCase{36, 23}, {35, 23}, {80, 1}, {79, 1}, {1, 40}, {2, 40}}) {
        SCOPED_TRACE(c.length);
        const std::string text(static_cast<std::size_t>(c.length), 'c');
        fillScreen(' ', 7, 0);
        writeCentered(7, 7, 0, text.c_str());
        if (c.firstColumn > 1) {
            EXPECT_EQ(pc.charAt(c.firstColumn - 1, 7), ' ');
        }
        EXPECT_EQ(pc.textAt(c.firstColumn, 7, c.length), text);
        // The cell after the text exists on this row only if the text ends before column 80, so
        // length 80 has no such check.
        if (c.firstColumn + c.length <= 80) {
            EXPECT_EQ(pc.charAt(c.firstColumn + c.length, 7), ' ');
        }
    }
}

TEST_F(ScreenWritesTest, PrintCenteredFormatsThenCentres) {
    printCentered(2, 10, 0, "%d of %s", 3, "nine");  // 9 characters: start 35, column 36
    EXPECT_EQ(pc.textAt(36, 2, 9), "3 of nine");
    EXPECT_EQ(pc.attrAt(36, 2), 0x0A);
}

TEST_F(ScreenWritesTest, ThenCursorVariantsLeaveTheCursorJustAfterTheText) {
    printAtThenCursor(10, 5, 7, 0, "%s", "abcdef");
    EXPECT_EQ(pc.textAt(10, 5, 6), "abcdef");
    // The text starts in column 10 and is 6 long, so the cursor goes to 16; in the centred case
    // below it is 23 + 36 = 59.
    EXPECT_EQ(pc::wherex(), 16);
    EXPECT_EQ(pc::wherey(), 5);

    printCenteredThenCursor(3, 7, 0, "%s", std::string(36, 'm').c_str());
    EXPECT_EQ(pc.charAt(23, 3), 'm');
    EXPECT_EQ(pc::wherex(), 59);
    EXPECT_EQ(pc::wherey(), 3);
}

TEST_F(ScreenWritesTest, FormattedTextIsCutAt81Characters) {
    fillScreen('.', 7, 0);
    // The limit is one character more than a row holds, so the cut text still spills into row 2.
    const std::string longText(120, 'L');
    printAt(1, 1, 7, 0, "%s", longText.c_str());
    EXPECT_EQ(pc.textAt(1, 1, 80), std::string(80, 'L'));
    EXPECT_EQ(pc.charAt(1, 2), 'L');  // the 81st character
    EXPECT_EQ(pc.charAt(2, 2), '.');
}

TEST_F(ScreenWritesTest, PaintRunSetsOnlyAttributesOfCountCells) {
    struct Case {
        int count;
        int painted;
    };
    // A count of 0 or less must paint nothing rather than wrap round to a huge number.
    for (const Case c : {Case{5, 5}, {1, 1}, {0, 0}, {-3, 0}}) {
        SCOPED_TRACE(c.count);
        fillScreen('p', 7, 0);
        paintRun(30, 6, c.count, 14, 4);
        // Looks two cells before the run and three past its longest form, columns 30 to 34, to
        // catch a run that starts or ends wrongly.
        for (int column = 28; column < 38; ++column) {
            const bool inRun = column >= 30 && column < 30 + c.painted;
            EXPECT_EQ(pc.attrAt(column, 6), inRun ? 0x4E : 0x07) << column;
            EXPECT_EQ(pc.charAt(column, 6), 'p');
        }
    }
}

TEST_F(ScreenWritesTest, PaintAndFillCoverTheFirst2000CellsInAnyMode) {
    // 25 rows of 80 make 2000 cells, so row 26 begins with the first cell that must survive.
    writeAt(1, 26, 7, 0, "keep");  // past the 80 x 25 page
    // In a 40-column mode 25 rows are only 1000 cells, yet both functions must still cover 2000.
    machine().memory().write8(0x449, 1);
    fillScreen('#', 2, 1);
    paintScreen(14, 4);
    machine().memory().write8(0x449, 3);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; column += 13) {
            EXPECT_EQ(pc.charAt(column, row), '#');
            EXPECT_EQ(pc.attrAt(column, row), 0x4E);
        }
    }
    EXPECT_EQ(pc.textAt(1, 26, 4), "keep");
    EXPECT_EQ(pc.attrAt(1, 26), 0x07);
}

struct LocateCase {
    uint8_t mode;
    uint16_t segment;
};

TEST_F(ScreenWritesTest, LocateScreenChoosesTheSegmentFromTheMode) {
    for (const LocateCase c : {LocateCase{0, 0xB800},
                               {1, 0xB800},
                               {2, 0xB800},
                               {3, 0xB800},
                               {7, 0xB000},
                               {0x13, 0xB000}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Several cases in a row expect the same segment, so each begins from reset state and not
        // from the base the previous one found.
        resetToolkitState();
        machine().memory().write8(0x449, c.mode);
        locateScreen();
        EXPECT_EQ(screenBase, pc::MK_FP(c.segment, 0));
    }
}

}  // namespace
}  // namespace ui_test
