// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "pc/run_stopped.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;
using pc::WaitReason;

// Checks how the machine passes time while a program waits. Each test builds a machine first,
// since calls such as pc::delay take no machine argument and act on the one that exists. Time
// waits run to their deadline, key waits end early when a key arrives, and on the virtual clock a
// key wait that nothing can satisfy ends in pc::InputExhausted. The same waits also decide when
// the host is asked to present the screen.
TEST(Idle, DelayMovesVirtualTimeOnly) {
    test::TestMachine t;
    pc::delay(250);
    EXPECT_EQ(t.machine.now(), 250ms);
}

TEST(Idle, PresentsAtRetraceStartsOnlyWhileTheScreenChanged) {
    test::TestMachine t;
    pc::delay(1000);
    EXPECT_EQ(t.host.presents, 1) << "the power-on screen, once";
    pc::pokeb(0xB800, 0, 'A');
    EXPECT_TRUE(t.machine.screenChanged());
    pc::delay(1000);
    EXPECT_EQ(t.host.presents, 2);
    pc::pokeb(0x1000, 0, 'A');  // not video memory
    pc::delay(1000);
    EXPECT_EQ(t.host.presents, 2);
}

TEST(Idle, NeverPresentsTwiceInOneFrame) {
    test::TestMachine t;
    for (int i = 0; i < 20; ++i) {
        pc::pokeb(0xB800, 0, static_cast<uint8_t>(i));
        // Twenty steps of 1 ms, each with a changed cell, cross at most one retrace start after
        // time 0, so the changes have to share a present.
        t.machine.idle(t.machine.now() + 1ms, WaitReason::Time);
    }
    // 20 ms is less than two frames: a present at time 0 and at most one more.
    EXPECT_LE(t.host.presents, 2);
    EXPECT_GE(t.host.presents, 1);
}

TEST(Idle, KeyPollReturnsWhenAKeyArrives) {
    test::TestMachine t;
    t.press({test::kEnter});
    t.machine.idle(t.machine.now() + 10s, WaitReason::KeyPoll);
    EXPECT_LT(t.machine.now(), 10s);
    EXPECT_EQ(t.machine.keyboard().peek(), test::kEnter);
}

TEST(Idle, KeyReadWithAnEmptyScriptIsExhausted) {
    test::TestMachine t;
    // Caught by hand, since the exit status and message are checked too; FAIL covers the path
    // where idle returns normally.
    try {
        t.machine.idle(t.machine.now() + 55ms, WaitReason::KeyRead);
        FAIL() << "nothing thrown";
    } catch (const pc::InputExhausted& e) {
        EXPECT_EQ(e.exitStatus(), 3);
        EXPECT_STREQ(e.what(), "waiting for a key, but the key script has run out");
    }
}

TEST(Idle, KeyReadWithAKeyWaitingReturnsAtOnce) {
    test::TestMachine t;
    t.machine.keyboard().push(test::kEsc);
    EXPECT_NO_THROW(t.machine.idle(t.machine.now() + 55ms, WaitReason::KeyRead));
    EXPECT_EQ(t.machine.now(), 0ms);
}

TEST(Idle, KeyPollGivesUpAfterTheLimitWithoutInput) {
    test::TestMachine t;
    t.press({test::kEsc});
    t.machine.idle(t.machine.now() + 1s, WaitReason::KeyPoll);
    // Taking the key out matters: with one still buffered, the polls below would have input and
    // the limit would not be reached.
    ASSERT_EQ(t.machine.keyboard().pop(), test::kEsc);
    const pc::Duration lastKey = t.machine.now();
    pc::Duration thrownAt{};
    try {
        for (;;) t.machine.idle(t.machine.nextTick(), WaitReason::KeyPoll);
    } catch (const pc::InputExhausted&) {
        thrownAt = t.machine.now();
    }
    EXPECT_GE(thrownAt - lastKey, pc::kIdlePollLimit);
    // The loop polls in steps of one tick, about 55 ms, so the limit can be overrun by part of a
    // tick; 100 ms leaves room for that.
    EXPECT_LT(thrownAt - lastKey, pc::kIdlePollLimit + 100ms);
}

TEST(Idle, TimeWaitsNeverThrowForInput) {
    test::TestMachine t;
    EXPECT_NO_THROW(pc::delay(120'000));
    EXPECT_EQ(t.machine.now(), 120s);
}

TEST(Idle, WithoutAHostReadIsExhaustedAndDelayAdvances) {
    pc::VirtualClock clock;
    pc::Machine m(test::TestMachine::defaultProfile(), clock);
    pc::delay(30);
    EXPECT_EQ(clock.now(), 30ms);
    EXPECT_THROW(m.idle(m.now() + 55ms, WaitReason::KeyRead), pc::InputExhausted);
}

// A terminal on the real clock can always still type: its host never runs out of input.
class RealClockHost : public test::QueuedKeysHost {
  public:
    int waits = 0;
    // Returns without sleeping, so the test takes no real seconds; the third call delivers Enter
    // and lets the loop end.
    void wait(pc::Machine& machine, pc::Duration, pc::WaitReason) override {
        if (++waits == 3) machine.keyboard().push(test::kEnter);
    }
    // Answers that no input can come, so the absence of an exception below is due to the clock and
    // not to this host.
    bool moreInputPossible() const override { return false; }
};

TEST(Idle, OnARealClockNothingIsThrown) {
    pc::RealClock clock;
    RealClockHost host;
    pc::Machine m(test::TestMachine::defaultProfile(), clock, &host);
    for (int i = 0; i < 5 && !m.keyboard().peek(); ++i) {
        EXPECT_NO_THROW(m.idle(m.now(), WaitReason::KeyRead));
        EXPECT_NO_THROW(m.idle(m.now() + 1s, WaitReason::KeyRead));
    }
    EXPECT_EQ(m.keyboard().peek(), test::kEnter);
}

TEST(Idle, SoundAndNoSoundReachTheHost) {
    test::TestMachine t;
    pc::sound(440);
    EXPECT_EQ(t.machine.toneHz(), 440u);
    pc::nosound();
    // Silence reaches the host as a tone of 0 Hz, not as a separate call.
    EXPECT_EQ(t.host.tones, (std::vector<unsigned>{440, 0}));
}

}  // namespace
