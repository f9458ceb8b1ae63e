// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS timer, the two-tone beep and the cursor shape.

#include "pc/memory.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class TimerTest : public UiTest {};

TEST_F(TimerTest, GetTicksIsTheBiosCount) {
    advanceTicks(5);
    EXPECT_EQ(getTicks(), machine().tickCount());
}

// The machine lets a second read within one tick wait for the next, so a wait may start up to
// a tick after the call.
TEST_F(TimerTest, WaitTicksWaitsNTicks) {
    advanceTicks(1);  // at the start of a tick, so that 18 changes of the count are 18 ticks
    const pc::Duration start = pc.clock.now();
    waitTicks(18);
    EXPECT_GE(elapsedTicksSince(start), 17.99);
    EXPECT_LE(elapsedTicksSince(start), 19.01);
}

TEST_F(TimerTest, WaitTicksOfZeroOrLessReturnsAtOnce) {
    const pc::Duration start = pc.clock.now();
    waitTicks(0);
    waitTicks(-5);
    EXPECT_LT(elapsedTicksSince(start), 1.0);
}

class TimerAtMidnightTest : public UiTest {
  protected:
    TimerAtMidnightTest() : UiTest(profileBeforeMidnight(2)) {}
};

TEST_F(TimerAtMidnightTest, WaitTicksOverMidnightLastsNTicks) {
    ASSERT_GT(getTicks(), 0x1800B0u - 40);
    const pc::Duration start = pc.clock.now();
    waitTicks(72);  // about 4 s, 2 s of them after midnight
    EXPECT_LT(getTicks(), 100u);
    // A day is not a whole number of ticks: the machine holds the day's last count a few ticks
    // longer until midnight.
    EXPECT_GE(elapsedTicksSince(start), 71.0);
    EXPECT_LE(elapsedTicksSince(start), 78.0);
}

class SpeakerTest : public UiTest {};

TEST_F(SpeakerTest, BeepSounds440ThenAnd880HzThenStops) {
    const pc::Duration start = pc.clock.now();
    beep();
    EXPECT_EQ(pc.host.tones, (std::vector<unsigned>{440, 880, 0}));
    EXPECT_EQ(machine().toneHz(), 0u);
    EXPECT_NEAR(std::chrono::duration<double>(pc.clock.now() - start).count(), 0.2, 0.01);
}

class CursorTest : public UiTest {};

TEST_F(CursorTest, CursorOffAndOnSetTheShapeThroughTheVideoBios) {
    recordFromNow();
    cursorOff();
    cursorOn();
    std::vector<uint16_t> shapes;
    for (const pc::InterruptCall& call : machine().interrupts) {
        if (call.number == 0x10 && call.in.h.ah == 0x01) shapes.push_back(call.in.x.cx);
    }
    EXPECT_EQ(shapes, (std::vector<uint16_t>{0xFFFF, 0x0607}));
    EXPECT_EQ(machine().memory().read8(0x400 + pc::bda::kCursorShape + 1), 6);
    EXPECT_EQ(machine().memory().read8(0x400 + pc::bda::kCursorShape), 7);
}

TEST_F(CursorTest, SetConsoleColoursSetsTheConsoleAttribute) {
    setConsoleColours(14, 1);
    EXPECT_EQ(machine().console().attribute, 0x1E);
}

}  // namespace
}  // namespace ui_test
