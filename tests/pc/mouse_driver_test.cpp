// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

// Calls interrupt 0x33 the way a program does and checks the answers against the machine's mouse
// state. The helper starts from zeroed registers and returns them after the call, so a register
// the driver leaves alone comes back as it was passed. The machine must exist before the first
// call, and the tests begin with function 0, the reset, so that position, ranges and pointer level
// start from known values. Some tests then set or read the device's fields directly to see both
// sides.
pc::REGS mouse(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0,
               uint16_t si = 0, uint16_t di = 0) {
    pc::REGS r{};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    r.x.es = es;
    r.x.si = si;
    r.x.di = di;
    pc::int86(0x33, &r, &r);
    return r;
}

TEST(MouseDriver, ResetReportsTwoButtonsAndCentresThePointer) {
    test::TestMachine t;
    const pc::REGS r = mouse(0);
    EXPECT_EQ(r.x.ax, 0xFFFF);
    EXPECT_EQ(r.x.bx, 2);
    const pc::REGS s = mouse(3);
    EXPECT_EQ(s.x.bx, 0) << "no button pressed";
    EXPECT_EQ(s.x.cx, 320);
    EXPECT_EQ(s.x.dx, 100);
    EXPECT_EQ(t.machine.mouse().pointerLevel, -1);
}

TEST(MouseDriver, WithoutADriverNothingAnswers) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.mouseDriver = false;
    test::TestMachine t(p);
    // With no driver the 0 passed in AX comes back untouched, which a program reads as no mouse
    // installed.
    EXPECT_EQ(mouse(0).x.ax, 0);
    const pc::REGS s = mouse(3, 0x55, 0x66, 0x77);
    EXPECT_EQ(s.x.bx, 0x55);
    EXPECT_EQ(s.x.cx, 0x66);
}

TEST(MouseDriver, ShowAndHideCountAndShowStopsAtZero) {
    test::TestMachine t;
    mouse(0);
    mouse(1);
    EXPECT_EQ(t.machine.mouse().pointerLevel, 0);
    // A second show is not saved up: the level goes -1, 0, 0, and the two hides then take it to
    // -2, not -1.
    mouse(1);
    EXPECT_EQ(t.machine.mouse().pointerLevel, 0);
    mouse(2);
    mouse(2);
    EXPECT_EQ(t.machine.mouse().pointerLevel, -2);
}

TEST(MouseDriver, StatusReportsWhatThePointingDeviceDid) {
    test::TestMachine t;
    mouse(0);
    t.machine.mouse().buttons = 1;
    t.machine.mouse().x = 80;
    t.machine.mouse().y = 16;
    const pc::REGS s = mouse(3);
    EXPECT_EQ(s.x.bx, 1);
    EXPECT_EQ(s.x.cx, 80);
    EXPECT_EQ(s.x.dx, 16);
}

TEST(MouseDriver, PositionIsClampedToTheRanges) {
    test::TestMachine t;
    mouse(0);
    mouse(7, 0, 100, 40);  // min and max swapped
    mouse(8, 0, 8, 50);
    // 0xFFFF counts as a large position, not as -1: it is clamped to the maximum of 100, where -1
    // would give the minimum of 40. Row 0 rises to the minimum of 8.
    mouse(4, 0, 0xFFFF, 0);
    const pc::REGS s = mouse(3);
    EXPECT_EQ(s.x.cx, 100);
    EXPECT_EQ(s.x.dx, 8);
}

TEST(MouseDriver, RangeChangePullsThePointerIn) {
    test::TestMachine t;
    mouse(0);
    // The reset left the pointer at column 320; the new maximum of 200 moves it without a call to
    // set the position.
    mouse(7, 0, 0, 200);
    EXPECT_EQ(mouse(3).x.cx, 200);
}

TEST(MouseDriver, ExclusionAreaIsClearedByShow) {
    test::TestMachine t;
    mouse(0);
    // CX:DX holds the corner (80, 40) and SI:DI the corner (8, 8), the far corner first; the
    // driver sorts them into left, top, right and bottom.
    mouse(0x10, 0, 80, 40, 0, 8, 8);
    const pc::MouseDevice& m = t.machine.mouse();
    EXPECT_TRUE(m.exclusionActive);
    EXPECT_EQ(m.exclusionLeft, 8);
    EXPECT_EQ(m.exclusionRight, 80);
    EXPECT_EQ(m.exclusionTop, 8);
    EXPECT_EQ(m.exclusionBottom, 40);
    mouse(1);
    EXPECT_FALSE(m.exclusionActive);
}

TEST(MouseDriver, SwapEventRoutineReturnsThePreviousOne) {
    test::TestMachine t;
    mouse(0);
    // CX carries the event mask and ES:DX the routine's address; the call installs them and
    // returns the old set in the same registers, all zero after a reset.
    pc::REGS r = mouse(0x14, 0, 0x001F, 0x1234, 0x5000);
    EXPECT_EQ(r.x.cx, 0);
    EXPECT_EQ(r.x.es, 0);
    EXPECT_EQ(r.x.dx, 0);
    r = mouse(0x14, 0, 0x0002, 0x0010, 0x6000);
    EXPECT_EQ(r.x.cx, 0x001F);
    EXPECT_EQ(r.x.es, 0x5000);
    EXPECT_EQ(r.x.dx, 0x1234);
    EXPECT_EQ(t.machine.mouse().handler, (pc::FarAddress{0x6000, 0x0010}));
    EXPECT_EQ(t.machine.mouse().handlerMask, 2);
}

TEST(MouseDriver, EnableAndUnknownFunctionsAreHarmless) {
    test::TestMachine t;
    mouse(0);
    EXPECT_EQ(mouse(0x20).x.ax, 0x20);
    EXPECT_EQ(mouse(0xBEEF, 1, 2, 3).x.bx, 1);
}

}  // namespace
