// SPDX-License-Identifier: GPL-2.0-or-later
// WindowClass on the text page: the frame and title cell by cell, the shadow, the saved
// background, the growing open, dividers, and the mouse around every drawing.

#include "ui/window.h"

#include <cstring>

#include "ui/background_buffer.h"
#include "ui/mouse.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Drives WindowClass through set-up, opening, drawing and closing, and compares the text page, the
// port log and the mouse driver log with what each step should leave. Opening saves the cells
// beneath the window and its shadow before drawing, and closing puts them back, so many tests take
// a copy of a patterned page first and expect it again at the end. Columns and rows count from 1,
// and an attribute holds the background in its high four bits and the foreground in its low four.
constexpr uint8_t kWhiteOnBlack = 0x0F;

class WindowTest : public UiTest {
  protected:
    // The role menu's window: columns 26 to 51, rows 8 to 18, white on black.
    void setUpRoleWindow(WindowClass& window, int shadow = 0, int side = 0) {
        // The first four numbers are left, top, right and bottom, both edges included, so the
        // window is 26 columns by 11 rows.
        window.setUp(26, 8, 51, 18, 15, 0, shadow, 8, side);
    }
};

TEST_F(WindowTest, TheRoleWindowsFrameAndTitleLieOnTheirColumns) {
    WindowClass window;
    setUpRoleWindow(window);
    window.setTitle("  Apply as a  ");
    // Two bytes for each covered cell: 26 * 11 * 2 = 572.
    EXPECT_EQ(window.saveSize, 572);
    window.open();
    EXPECT_EQ(window.isOpen(), 1);

    EXPECT_EQ(pc.charAt(26, 8), 0xDA);
    for (int column = 27; column <= 29; ++column) EXPECT_EQ(pc.charAt(column, 8), 0xC4);
    // The title is not centred: its left junction stands four columns after the corner and the
    // text starts at the fifth, 26 + 5 = 31. With 14 characters it ends at column 44, and the
    // right junction follows at 45.
    EXPECT_EQ(pc.charAt(30, 8), 0xB4);
    EXPECT_EQ(pc.textAt(31, 8, 14), "  Apply as a  ");
    EXPECT_EQ(pc.charAt(45, 8), 0xC3);
    for (int column = 46; column <= 50; ++column) EXPECT_EQ(pc.charAt(column, 8), 0xC4);
    EXPECT_EQ(pc.charAt(51, 8), 0xBF);
    for (int column = 26; column <= 51; ++column) EXPECT_EQ(pc.attrAt(column, 8), kWhiteOnBlack);

    for (int row = 9; row <= 17; ++row) {
        EXPECT_EQ(pc.charAt(26, row), 0xB3) << row;
        EXPECT_EQ(pc.charAt(51, row), 0xB3) << row;
        EXPECT_EQ(pc.textAt(27, row, 24), std::string(24, ' ')) << row;
    }
    EXPECT_EQ(pc.charAt(26, 18), 0xC0);
    for (int column = 27; column <= 50; ++column) EXPECT_EQ(pc.charAt(column, 18), 0xC4);
    EXPECT_EQ(pc.charAt(51, 18), 0xD9);
}

TEST_F(WindowTest, WithoutATitleTheTopEdgeIsPlain) {
    WindowClass window;
    setUpRoleWindow(window);
    window.setTitle("x");
    // An empty title takes back the one set before, so no junctions may appear in the edge.
    window.setTitle("");
    EXPECT_EQ(window.hasTitle(), 0);
    window.open();
    for (int column = 27; column <= 50; ++column) EXPECT_EQ(pc.charAt(column, 8), 0xC4);
}

TEST_F(WindowTest, ADoubleFrameUsesTheDoubleBoxCharacters) {
    WindowClass window;
    window.setUp(10, 3, 30, 6, 14, 1, 0, 8, 0);
    window.setFrameStyle(1);
    window.setTitle("T");
    window.open();
    EXPECT_EQ(pc.charAt(10, 3), 0xC9);
    EXPECT_EQ(pc.charAt(11, 3), 0xCD);
    // The same offsets as in a single frame, 10 + 4 for the junction and 10 + 5 for the text, but
    // with junctions that join a double line.
    EXPECT_EQ(pc.charAt(14, 3), 0xB5);
    EXPECT_EQ(pc.charAt(15, 3), 'T');
    EXPECT_EQ(pc.charAt(16, 3), 0xC6);
    EXPECT_EQ(pc.charAt(30, 3), 0xBB);
    EXPECT_EQ(pc.charAt(10, 4), 0xBA);
    EXPECT_EQ(pc.charAt(10, 6), 0xC8);
    EXPECT_EQ(pc.charAt(30, 6), 0xBC);
    EXPECT_EQ(pc.attrAt(15, 3), 0x1E);
    EXPECT_EQ(pc.charAt(20, 5), ' ');
    EXPECT_EQ(pc.attrAt(20, 5) >> 4, 1);  // the inside cleared on the window's background
}

struct ShadowCase {
    int side;
    int besideColumn;  // the first of the two shaded columns beside the frame
    int belowFrom, belowTo;
};

// The shadow lies two columns to the side and one row down: on the right (side 1) it covers
// columns 52 and 53, on the left (side 0) 24 and 25. It starts at row 9, one below the frame's
// top, and the row beneath the frame is shifted by the same two columns, 28 to 53 or 24 to 49.
TEST_F(WindowTest, TheShadowRecoloursTwoColumnsBesideAndTheRowBelow) {
    for (const ShadowCase c : {ShadowCase{1, 52, 28, 53}, ShadowCase{0, 24, 24, 49}}) {
        SCOPED_TRACE(c.side);
        // Each pass starts from the same state that the fixture's constructor sets up for a new
        // test.
        resetToolkitState();
        locateScreen();
        fillWithPattern();
        const Page before = page();
        WindowClass window;
        setUpRoleWindow(window, 1, c.side);
        // The shadow's two columns and one row are saved as well: 28 * 12 * 2 = 672.
        EXPECT_EQ(window.saveSize, 672);
        window.open();
        const Page after = page();
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const bool frame = column >= 26 && column <= 51 && row >= 8 && row <= 18;
                const bool beside = (column == c.besideColumn || column == c.besideColumn + 1) &&
                                    row >= 9 && row <= 18;
                const bool below = row == 19 && column >= c.belowFrom && column <= c.belowTo;
                if (frame) continue;
                // A cell takes two bytes, the character first and the attribute after it. Column
                // 52 in row 9 is at (8 * 80 + 51) * 2 = 1382.
                const std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
                EXPECT_EQ(after[at], before[at]) << "character changed at " << column << "," << row;
                // A shaded cell keeps its character and takes attribute 8; anything outside the
                // frame and the shadow must be untouched.
                EXPECT_EQ(after[at + 1], beside || below ? 8 : before[at + 1])
                    << "attribute at " << column << "," << row;
            }
        }
        window.close();
        EXPECT_EQ(page(), before);
    }
}

TEST_F(WindowTest, CloseRestoresEveryCellAndReopeningReusesTheBuffer) {
    fillWithPattern();
    const Page before = page();
    WindowClass window;
    setUpRoleWindow(window, 1, 0);
    window.open();
    // The pointer is kept to show that the second open saves into the same memory, not into a new
    // block.
    const uint8_t* buffer = window.savedBackground;
    window.close();
    EXPECT_EQ(window.isOpen(), 0);
    EXPECT_EQ(page(), before);
    window.open();
    EXPECT_EQ(window.savedBackground, buffer);
    window.close();
    EXPECT_EQ(page(), before);
}

TEST_F(WindowTest, ALargerWindowAfterSetUpGetsABufferThatHoldsIt) {
    fillWithPattern();
    const Page before = page();
    WindowClass window;
    window.setUp(10, 5, 14, 7, 15, 0, 0, 8, 0);
    window.open();
    window.close();
    // The first window needs 5 * 3 * 2 = 30 bytes, this one with its shadow 70 * 20 * 2 = 2800.
    // Reusing the first buffer here would write far past its end.
    window.setUp(3, 2, 70, 20, 15, 0, 1, 8, 1);
    window.open();
    window.close();
    EXPECT_EQ(page(), before);
}

TEST_F(WindowTest, CloseOfAWindowNeverOpenedDoesNothing) {
    fillWithPattern();
    const Page before = page();
    WindowClass window;
    setUpRoleWindow(window);
    recordFromNow();
    window.close();
    EXPECT_EQ(page(), before);
    // Closing must not even wait for a retrace when there is nothing on the screen to remove.
    EXPECT_EQ(retraceWaitsEnded(), 0);
    EXPECT_EQ(window.isOpen(), 0);
}

TEST_F(WindowTest, WithoutMemoryForTheBackgroundTheWindowStillOpensAndCloses) {
    fillWithPattern();
    const Page before = page();
    // With no buffer the window is still drawn and its open state still changes, but closing
    // leaves the drawing on the screen.
    ui::backgroundAllocationsFail = true;
    WindowClass window;
    setUpRoleWindow(window, 1, 1);
    window.open();
    EXPECT_EQ(window.savedBackground, nullptr);
    EXPECT_EQ(pc.charAt(26, 8), 0xDA);
    const Page drawn = page();
    window.close();
    EXPECT_EQ(window.isOpen(), 0);
    EXPECT_EQ(page(), drawn);  // nothing to put back
    EXPECT_NE(page(), before);
}

TEST_F(WindowTest, OpenAndCloseWaitForARetraceBeforeTheyTouchTheScreen) {
    WindowClass window;
    setUpRoleWindow(window);
    recordFromNow();
    window.open();
    EXPECT_EQ(retraceWaitsEnded(), 1);  // clearing the inside
    window.close();
    // The count runs on from the open, so closing adds one wait of its own.
    EXPECT_EQ(retraceWaitsEnded(), 2);
}

// The step counts equal half of right minus left, rounded down, less one, but never below one: 51
// - 26 = 25 gives 12 - 1 = 11, and 13 - 10 = 3 gives 1.
struct ExplodingCase {
    int left, right;
    int steps;
};

TEST_F(WindowTest, OpenExplodingGrowsInStepsOfTwoColumns) {
    for (const ExplodingCase c :
         {ExplodingCase{26, 51, 11}, {10, 13, 1}, {10, 14, 1}, {10, 16, 2}, {10, 17, 2}}) {
        SCOPED_TRACE(c.right - c.left);
        resetToolkitState();
        locateScreen();
        fillWithPattern();
        const Page before = page();
        WindowClass window;
        window.setUp(c.left, 5, c.right, 9, 15, 0, 0, 8, 0);
        recordFromNow();
        window.openExploding();
        EXPECT_EQ(retraceWaitsEnded(), c.steps);
        // After the growth the window must have its full width again, since later drawing and
        // closing go by these edges.
        EXPECT_EQ(window.left, c.left);
        EXPECT_EQ(window.right, c.right);
        EXPECT_EQ(window.isOpen(), 1);
        EXPECT_EQ(pc.charAt(c.left, 5), 0xDA);
        EXPECT_EQ(pc.charAt(c.right, 9), 0xD9);
        window.close();
        // This holds only if the saved background covers the full window and contains none of the
        // smaller frames drawn while it grew.
        EXPECT_EQ(page(), before);
    }
}

// Orientation 0 is a horizontal divider and 1 a vertical one. The line character follows
// doubleLine, where 2 counts as double just like 1, while the end characters depend on both the
// line and the frame style. The first end is the left or the top one.
struct DividerCase {
    int orientation, doubleLine, frameStyle;
    uint8_t line, firstEnd, lastEnd;
};

TEST_F(WindowTest, DividersMeetTheFrameWithJunctions) {
    for (const DividerCase c : {DividerCase{0, 0, 0, 0xC4, 0xC3, 0xB4},
                                {0, 0, 1, 0xC4, 0xC7, 0xB6},
                                {0, 1, 0, 0xCD, 0xC6, 0xB5},
                                {0, 2, 1, 0xCD, 0xCC, 0xB9},
                                {1, 0, 0, 0xB3, 0xC2, 0xC1},
                                {1, 0, 1, 0xB3, 0xD1, 0xCF},
                                {1, 1, 0, 0xBA, 0xD2, 0xD0},
                                {1, 1, 1, 0xBA, 0xCB, 0xCA}}) {
        SCOPED_TRACE(testing::Message() << c.orientation << c.doubleLine << c.frameStyle);
        WindowClass window;
        window.setUp(10, 3, 20, 9, 14, 1, 0, 8, 0);
        window.setFrameStyle(c.frameStyle);
        window.open();
        // The 2 is an offset from the top left corner: row 3 + 2 = 5 for a horizontal divider,
        // column 10 + 2 = 12 for a vertical one.
        window.drawDivider(c.orientation, c.doubleLine, 2);
        if (c.orientation == 0) {
            EXPECT_EQ(pc.charAt(10, 5), c.firstEnd);
            for (int column = 11; column < 20; ++column) EXPECT_EQ(pc.charAt(column, 5), c.line);
            EXPECT_EQ(pc.charAt(20, 5), c.lastEnd);
            EXPECT_EQ(pc.attrAt(15, 5), 0x1E);
        } else {
            EXPECT_EQ(pc.charAt(12, 3), c.firstEnd);
            for (int row = 4; row < 9; ++row) EXPECT_EQ(pc.charAt(12, row), c.line);
            EXPECT_EQ(pc.charAt(12, 9), c.lastEnd);
        }
        window.close();
    }
}

TEST_F(WindowTest, ADividerOfAnotherOrientationDrawsNothing) {
    WindowClass window;
    window.setUp(10, 3, 20, 9, 14, 1, 0, 8, 0);
    window.open();
    const Page drawn = page();
    window.drawDivider(2, 0, 2);
    EXPECT_EQ(page(), drawn);
}

TEST_F(WindowTest, TextsInsideAreRelativeToTheTopLeftCorner) {
    WindowClass window;
    window.setUp(10, 3, 30, 9, 14, 1, 0, 8, 0);
    window.open();
    // Offset 0 would be the frame itself, so 1 and 1 give the first cell inside it, column 11 in
    // row 4.
    window.writeInside(1, 1, 15, 2, "first");
    EXPECT_EQ(pc.textAt(11, 4, 5), "first");
    EXPECT_EQ(pc.attrAt(11, 4), 0x2F);
    window.writeCenteredInside(3, 15, 1, "abcd");  // 10 + 20 / 2 - 4 / 2 = column 18
    EXPECT_EQ(pc.textAt(18, 6, 4), "abcd");
    window.writeCenteredInside(4, 15, 1, "abc");  // 10 + 10 - 1 = column 19
    EXPECT_EQ(pc.textAt(19, 7, 3), "abc");
}

TEST_F(WindowTest, ColourChangesRedrawTheFrameOrTheInside) {
    WindowClass window;
    window.setUp(10, 3, 30, 9, 14, 1, 0, 8, 0);
    window.open();
    window.writeInside(2, 2, 15, 1, "gone");
    // A new frame colour redraws the frame alone: 12 on background 1 gives 0x1C.
    window.setFrameColour(12);
    EXPECT_EQ(window.frameColour(), 12);
    EXPECT_EQ(pc.attrAt(10, 3), 0x1C);
    EXPECT_EQ(pc.textAt(12, 5, 4), "gone");  // the inside stays

    // A new background clears the inside, so a caller has to write its texts again afterwards.
    window.setBackColour(2);
    EXPECT_EQ(window.backColour(), 2);
    EXPECT_EQ(pc.textAt(12, 5, 4), "    ");
    EXPECT_EQ(pc.attrAt(12, 5) >> 4, 2);
    EXPECT_EQ(pc.attrAt(10, 3), 0x1C);  // the frame keeps its old background until redrawn
}

TEST_F(WindowTest, IsMouseOverCountsCellsOfEightPixels) {
    WindowClass window;
    setUpRoleWindow(window);
    struct Case {
        uint16_t x, y;
        int over;
    };
    // Pixels count from 0 and cells from 1: column 26 starts at 25 * 8 = 200 and column 51 ends at
    // 51 * 8 - 1 = 407. Rows 8 to 18 cover pixels 56 to 143 in the same way.
    for (const Case c : {Case{200, 64, 1},
                         {199, 64, 0},
                         {407, 136, 1},
                         {408, 136, 0},
                         {300, 55, 0},
                         {300, 56, 1},
                         {300, 143, 1},
                         {300, 144, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        pc.machine.mouse().x = c.x;
        pc.machine.mouse().y = c.y;
        EXPECT_EQ(window.isMouseOver(), c.over);
        // The query also stores the position it read, whether or not the pointer is over the
        // window.
        EXPECT_EQ(mouseLastX, c.x);
    }
}

TEST_F(WindowTest, EveryDrawingOperationHidesAShownPointerAndShowsItAgain) {
    WindowClass window;  // resets the driver
    // The pointer must be shown after the window is constructed, as the reset would hide it again,
    // and before recording starts, so that this call stays out of the log.
    globalMouse.enable();
    setUpRoleWindow(window);
    recordFromNow();
    window.open();
    window.writeInside(1, 1, 15, 0, "x");
    window.writeCenteredInside(2, 15, 0, "y");
    window.drawDivider(0, 0, 3);
    window.setFrameColour(14);
    window.setBackColour(1);
    window.openExploding();
    window.close();
    std::vector<uint16_t> expected;
    // Eight operations follow the start of recording, each with one hide (2) and one show (1). The
    // growing open is a single pair too, although it draws in several steps.
    for (int i = 0; i < 8; ++i) {
        expected.push_back(2);
        expected.push_back(1);
    }
    EXPECT_EQ(mouseFunctions(), expected);
    EXPECT_EQ(globalMouse.visible, 1);
}

TEST_F(WindowTest, TheFirstWindowResetsTheDriverOnce) {
    // Recording has to start before the first window exists, because the constructor itself calls
    // the driver. The second window adds no calls.
    recordFromNow();
    WindowClass first;
    WindowClass second;
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{0, 0x14}));
}

}  // namespace
}  // namespace ui_test
