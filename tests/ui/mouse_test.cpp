// SPDX-License-Identifier: GPL-2.0-or-later
// MouseClass against the machine's int 0x33 driver: the calls that reach it and what comes back.

#include "ui/mouse.h"

#include "ui/click_handler.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Checks the mouse class from both sides: the driver calls it issues, and what it makes of driver
// state that the tests set directly. recordFromNow marks where the record begins, which keeps
// preparatory calls out of the expected lists. The tests work on the one globalMouse, and most
// initialize it first, since it ignores show until enabled. The double-click tests move the clock
// and call clickHandler themselves, in the driver's place.
class MouseTest : public UiTest {};

TEST_F(MouseTest, InitializeResetsTheDriverAndEndsDisabled) {
    recordFromNow();
    EXPECT_EQ(globalMouse.initialize(), 0xFFFF);
    // An entry holds AX, CX, DX and a segment. Function 0 resets the driver, and 0x14 with an
    // empty mask and a null address leaves it no routine to call.
    EXPECT_EQ(mouseCalls(), (std::vector<MouseCall>{{0, 0, 0, 0}, {0x14, 0, 0, 0}}));
    EXPECT_EQ(mouseInitialized, 1);
    EXPECT_EQ(globalMouse.disabled, 1);
    EXPECT_EQ(globalMouse.visible, 0);

    machine().interrupts.clear();
    // Initialized but not yet enabled, so show may neither reach the driver nor mark the pointer
    // as visible.
    globalMouse.show();
    EXPECT_TRUE(mouseCalls().empty());
    EXPECT_EQ(globalMouse.visible, 0);
}

TEST_F(MouseTest, EnableShowsThePointerAndRegistersTheClickHandler) {
    globalMouse.initialize();
    recordFromNow();
    globalMouse.enable();
    // The emulated platform's stand-in address for the routine.
    constexpr pc::FarAddress kClickHandlerAddress{0x0F00, 0x0100};
    EXPECT_EQ(pc::farCallAddress(clickHandler), kClickHandlerAddress);
    // The driver is switched on first, then the pointer shown, then the routine registered. Mask 2
    // asks for calls on a press of the left button only.
    EXPECT_EQ(mouseCalls(), (std::vector<MouseCall>{{0x20, 0, 0, 0},
                                                    {1, 0, 0, 0},
                                                    {0x14, 2, kClickHandlerAddress.offset,
                                                     kClickHandlerAddress.segment}}));
    EXPECT_EQ(globalMouse.visible, 1);
    EXPECT_EQ(globalMouse.handlerInstalled, 1);
    EXPECT_EQ(globalMouse.handlerMask, 2);
    EXPECT_EQ(machine().mouse().handler, kClickHandlerAddress);
    // The driver keeps a counter: a reset leaves it at -1, one show brings it to 0, and only then
    // is the pointer seen.
    EXPECT_EQ(machine().mouse().pointerLevel, 0);
}

TEST_F(MouseTest, ShowAndHideReachTheDriverOnlyOnAChange) {
    globalMouse.initialize();
    globalMouse.enable();
    recordFromNow();
    globalMouse.hide();
    // Passed on, this second hide would lower the driver's counter again and one show would no
    // longer bring the pointer back.
    globalMouse.hide();
    globalMouse.show();
    globalMouse.show();
    globalMouse.hide();
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{2, 1, 2}));
    EXPECT_EQ(machine().mouse().pointerLevel, -1);
}

TEST_F(MouseTest, EachQueryMakesItsOwnStatusRead) {
    globalMouse.initialize();
    machine().mouse().x = 200;
    machine().mouse().y = 64;
    recordFromNow();
    EXPECT_EQ(globalMouse.getX(), 200);
    // Changed between the two queries, so 72 can only come from a new read and not from the one
    // getX made.
    machine().mouse().y = 72;
    EXPECT_EQ(globalMouse.getY(), 72);
    EXPECT_EQ(mouseLastX, 200);
    EXPECT_EQ(mouseLastY, 72);
    machine().mouse().x = 8;
    // A button query stores the position as well, because the same status call returns both.
    globalMouse.leftButtonDown();
    EXPECT_EQ(mouseLastX, 8);
    EXPECT_EQ(mouseFunctions(), (std::vector<uint16_t>{3, 3, 3}));
}

TEST_F(MouseTest, ButtonQueriesNeedTheirButtonAlone) {
    globalMouse.initialize();
    struct Case {
        uint16_t buttons;
        int left, right;
    };
    // 3 is both buttons and 5 the left one with a third; neither counts as left, so the whole
    // value is compared and not a single bit.
    for (const Case c : {Case{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, 0}, {5, 0, 0}}) {
        SCOPED_TRACE(c.buttons);
        machine().mouse().buttons = c.buttons;
        EXPECT_EQ(globalMouse.leftButtonDown(), c.left);
        EXPECT_EQ(globalMouse.rightButtonDown(), c.right);
    }
}

TEST_F(MouseTest, RangesPositionAndExclusionAreaPassTheirRegisters) {
    globalMouse.initialize();
    recordFromNow();
    globalMouse.setPosition(16, 24);
    globalMouse.setHorizontalRange(0, 632);
    globalMouse.setVerticalRange(8, 192);
    const uint16_t blockAx = globalMouse.regAx;
    globalMouse.setExclusionArea(1, 2, 3, 4);
    EXPECT_EQ(globalMouse.regAx, blockAx);  // issued past the register block
    const std::vector<MouseCall> calls = mouseCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (MouseCall{4, 16, 24, 0}));
    EXPECT_EQ(calls[1].ax, 7);
    EXPECT_EQ(calls[1].cx, 0);
    EXPECT_EQ(calls[1].dx, 632);
    EXPECT_EQ(calls[2].ax, 8);
    EXPECT_EQ(calls[2].dx, 192);
    // The area's corners travel in CX, DX, SI and DI, and MouseCall has no place for the last two,
    // so the raw record is read.
    const pc::WORDREGS& exclusion = machine().interrupts.back().in.x;
    EXPECT_EQ(exclusion.ax, 0x10);
    EXPECT_EQ(exclusion.cx, 1);
    EXPECT_EQ(exclusion.dx, 2);
    EXPECT_EQ(exclusion.si, 3);
    EXPECT_EQ(exclusion.di, 4);
}

TEST_F(MouseTest, WithoutADriverTheStatusReadsReportNoButton) {
    test::TestMachine bare([] {
        pc::Profile profile = test::TestMachine::defaultProfile();
        profile.mouseDriver = false;
        return profile;
    }());
    resetToolkitState();
    EXPECT_EQ(globalMouse.initialize(), 0);
    // 1 is the very value that means the left button, so a status read that trusted the old
    // register would report a press.
    globalMouse.regBx = 1;  // whatever the block held before
    EXPECT_EQ(globalMouse.leftButtonDown(), 0);
    EXPECT_EQ(globalMouse.rightButtonDown(), 0);
}

class DoubleClickTest : public UiTest {
  protected:
    DoubleClickTest() {
        globalMouse.initialize();
        globalMouse.enable();
        // The tick count then stands above the nine ticks a double click allows, so a first press
        // measured from 0 is too late to be one.
        advanceTicks(30);
    }
    // A press `ticks` after the previous one; returns the measured spacing.
    int32_t pressAfter(int ticks) {
        // The spacing is taken from the times the handler stores. For a test's first press it is
        // measured from enable's 0 and says nothing, so the tests ignore it.
        const int32_t before = globalMouse.pressTime;
        advanceTicks(ticks);
        clickHandler();
        return globalMouse.pressTime - before;
    }
};

TEST_F(DoubleClickTest, PressesNineTicksApartAreADoubleClickTenAreNot) {
    pressAfter(1);
    EXPECT_EQ(pressAfter(9), 9);
    EXPECT_EQ(globalMouse.doubleClick, 1);
    // The limit is inclusive: 9 still pairs with the press before, 10 does not.
    EXPECT_EQ(pressAfter(10), 10);
    EXPECT_EQ(globalMouse.doubleClick, 0);
}

TEST_F(DoubleClickTest, ASinglePressAfterADoubleClickClearsIt) {
    pressAfter(1);
    pressAfter(3);
    ASSERT_EQ(globalMouse.doubleClick, 1);
    pressAfter(40);
    EXPECT_EQ(globalMouse.doubleClick, 0);
    // After a single press both times are equal: it has become the press from which the next one
    // is measured.
    EXPECT_EQ(globalMouse.previousPressTime, globalMouse.pressTime);
}

TEST_F(DoubleClickTest, TakeDoubleClickReportsItOnce) {
    pressAfter(1);
    pressAfter(2);
    EXPECT_EQ(globalMouse.takeDoubleClick(), 1);
    EXPECT_EQ(globalMouse.takeDoubleClick(), 0);
}

TEST_F(DoubleClickTest, TheFirstPressAfterEnableIsNoDoubleClick) {
    pressAfter(0);  // enable set the press before to 0
    EXPECT_EQ(globalMouse.doubleClick, 0);
}

}  // namespace
}  // namespace ui_test
