// SPDX-License-Identifier: GPL-2.0-or-later
// Slides: one step per retrace, the trail left in foreground = background.

#include "ui/slides.h"

#include "ui/mouse.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Runs the four slide functions on a page filled with light grey on blue, then reads the
// characters and attributes left behind. A slide writes its text one cell further at each step and
// recolours the old place to blue on blue, so the trail keeps its characters but cannot be seen.
// Counts of retrace waits and mouse driver calls need recording switched on just before the slide.
class SlidesTest : public UiTest {
  protected:
    SlidesTest() { fillScreen(' ', 7, 1); }
};

constexpr uint8_t kVisible = 0x1F;  // white on blue
constexpr uint8_t kHidden = 0x11;   // blue on blue

TEST_F(SlidesTest, SlideRightLeavesAHiddenTrailBehindTheText) {
    recordFromNow();
    slideRight(5, 10, 14, 15, 1, "AB");
    // One wait per cell moved: from column 10 to column 14 is 4.
    EXPECT_EQ(retraceWaitsEnded(), 4);
    // Each step right overwrites the old B but not the old A, so the trail consists of A. A slide
    // to the left leaves B for the same reason.
    for (int column = 10; column <= 13; ++column) {
        EXPECT_EQ(pc.charAt(column, 5), 'A') << column;
        EXPECT_EQ(pc.attrAt(column, 5), kHidden) << column;
    }
    EXPECT_EQ(pc.textAt(14, 5, 2), "AB");
    EXPECT_EQ(pc.attrAt(14, 5), kVisible);
    EXPECT_EQ(pc.attrAt(15, 5), kVisible);
    EXPECT_EQ(pc.attrAt(16, 5), 0x17);
}

TEST_F(SlidesTest, SlideLeftEndsAtTheEndColumn) {
    slideLeft(5, 14, 10, 15, 1, "AB");
    EXPECT_EQ(pc.textAt(10, 5, 2), "AB");
    EXPECT_EQ(pc.attrAt(10, 5), kVisible);
    EXPECT_EQ(pc.attrAt(11, 5), kVisible);
    for (int column = 12; column <= 15; ++column) {
        EXPECT_EQ(pc.charAt(column, 5), 'B') << column;
        EXPECT_EQ(pc.attrAt(column, 5), kHidden) << column;
    }
}

TEST_F(SlidesTest, VerticalSlidesMoveAlongTheColumn) {
    slideDown(20, 3, 6, 15, 1, "Z");
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(pc.charAt(20, row), 'Z');
        EXPECT_EQ(pc.attrAt(20, row), kHidden);
    }
    EXPECT_EQ(pc.charAt(20, 6), 'Z');
    EXPECT_EQ(pc.attrAt(20, 6), kVisible);

    slideUp(40, 8, 6, 15, 1, "U");
    EXPECT_EQ(pc.attrAt(40, 6), kVisible);
    EXPECT_EQ(pc.attrAt(40, 7), kHidden);
    EXPECT_EQ(pc.attrAt(40, 8), kHidden);
    EXPECT_EQ(pc.attrAt(40, 9), 0x17);
}

TEST_F(SlidesTest, AStartAtOrBeyondTheEndWritesTheTextOnce) {
    struct Case {
        void (*slide)(int, int, int, int, int, const char*);
        int start, end;
    };
    for (const Case c : {Case{slideRight, 14, 10},
                         {slideRight, 10, 10},
                         {slideLeft, 10, 14},
                         {slideDown, 9, 4},
                         {slideUp, 4, 9}}) {
        // Without a fresh page a Q from an earlier pass could satisfy the check: the second and
        // third cases both write at column 10, row 9.
        fillScreen(' ', 7, 1);
        recordFromNow();
        c.slide(9, c.start, c.end, 15, 1, "Q");
        EXPECT_EQ(retraceWaitsEnded(), 0);
        const bool horizontal = c.slide == slideRight || c.slide == slideLeft;
        // The fixed first argument, 9, is the row for horizontal slides and the column for
        // vertical ones.
        const int column = horizontal ? c.start : 9;
        const int row = horizontal ? 9 : c.start;
        EXPECT_EQ(pc.charAt(column, row), 'Q');
        EXPECT_EQ(pc.attrAt(column, row), kVisible);
    }
}

TEST_F(SlidesTest, AShownPointerIsHiddenForTheWholeSlide) {
    globalMouse.initialize();
    globalMouse.enable();
    recordFromNow();
    slideRight(5, 1, 3, 15, 1, "m");
    // Driver function 2 hides the pointer and 1 shows it; two steps still make one pair.
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{2, 1}));
}

}  // namespace
}  // namespace ui_test
