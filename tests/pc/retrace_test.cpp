// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

using pc::Duration;
using pc::kFramePeriod;
using pc::kRetraceLength;

struct EdgeCase {
    Duration at;
    bool inRetrace;
    Duration nextEdge;
};

class RetraceEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RetraceEdges, FollowTheFrame) {
    test::TestMachine t;
    t.clock.advanceTo(GetParam().at);
    EXPECT_EQ(t.machine.inVerticalRetrace(), GetParam().inRetrace);
    EXPECT_EQ(t.machine.nextRetraceEdge(), GetParam().nextEdge);
    EXPECT_EQ(pc::inportb(0x3DA) & 0x09, GetParam().inRetrace ? 0x09 : 0x00);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetraceEdges,
    ::testing::Values(EdgeCase{Duration{0}, true, kRetraceLength},
                      EdgeCase{kRetraceLength - Duration{1}, true, kRetraceLength},
                      EdgeCase{kRetraceLength, false, kFramePeriod},
                      EdgeCase{kFramePeriod - Duration{1}, false, kFramePeriod},
                      EdgeCase{kFramePeriod * 7, true, kFramePeriod * 7 + kRetraceLength},
                      EdgeCase{kFramePeriod * 7 + kRetraceLength, false, kFramePeriod * 8}),
    [](const ::testing::TestParamInfo<EdgeCase>& c) {
        return "at_" + std::to_string(c.param.at.count()) + "ns";
    });

TEST(RetraceStatus, ARepeatedReadWaitsForTheEdgeAndReturnsTheFlippedValue) {
    test::TestMachine t;
    t.clock.advanceTo(kFramePeriod + kRetraceLength + Duration{1000});
    EXPECT_EQ(pc::inportb(0x3DA) & 8, 0);
    EXPECT_EQ(t.machine.now(), kFramePeriod + kRetraceLength + Duration{1000}) << "no wait yet";
    EXPECT_EQ(pc::inportb(0x3DA) & 8, 8);
    EXPECT_EQ(t.machine.now(), kFramePeriod * 2);
    EXPECT_EQ(pc::inportb(0x3DA) & 8, 0);
    EXPECT_EQ(t.machine.now(), kFramePeriod * 2 + kRetraceLength);
}

// A host whose waits overshoot, as a real clock waking late.
class LateHost : public test::QueuedKeysHost {
  public:
    void wait(pc::Machine& machine, Duration deadline, pc::WaitReason) override {
        machine.clock().advanceTo(deadline + kRetraceLength * 3);
    }
};

TEST(RetraceStatus, ALateWakeUpStillShowsTheRetrace) {
    pc::VirtualClock clock;
    LateHost host;
    pc::Machine m(test::TestMachine::defaultProfile(), clock, &host);
    clock.advanceTo(kRetraceLength * 2);
    ASSERT_EQ(pc::inportb(0x3DA) & 8, 0);
    EXPECT_EQ(pc::inportb(0x3DA) & 8, 8) << "woke after the retrace ended, still reported";
    EXPECT_FALSE(m.inVerticalRetrace());
    EXPECT_EQ(pc::inportb(0x3DA) & 8, 0);
}

TEST(RetraceStatus, TheClassicWaitLoopSeesEveryFrame) {
    test::TestMachine t;
    // Bounded, so that a retrace bit that stops changing fails the test instead of hanging it.
    constexpr int kMostReads = 1000;
    for (int frame = 1; frame <= 5; ++frame) {
        int reads = 0;
        while ((pc::inportb(0x3DA) & 8) && ++reads < kMostReads) {
        }
        while (!(pc::inportb(0x3DA) & 8) && ++reads < kMostReads) {
        }
        ASSERT_LT(reads, kMostReads);
        EXPECT_EQ(t.machine.now(), kFramePeriod * frame);
    }
}

TEST(RetraceStatus, WithoutVgaTheColourAdapterStillToggles) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.vga = false;
    test::TestMachine t(p);
    const int first = pc::inportb(0x3DA) & 8;
    EXPECT_NE(pc::inportb(0x3DA) & 8, first);
}

// In monochrome mode 7 the status register sits at 0x3BA; nothing answers at 0x3DA, which reads
// 0xFF at once, without waiting for anything. A colour mode set brings it back to 0x3DA.
TEST(RetraceStatus, MonochromeModeMovesTheStatusPortTo3BA) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.videoMode = 7;
    test::TestMachine t(p);
    const Duration before = t.machine.now();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pc::inportb(0x3DA), 0xFF);
    EXPECT_EQ(t.machine.now(), before);
    const int first = pc::inportb(0x3BA) & 8;
    EXPECT_NE(pc::inportb(0x3BA) & 8, first);

    pc::REGS r{};
    r.x.ax = 0x0003;
    pc::int86(0x10, &r, &r);
    EXPECT_EQ(pc::inportb(0x3BA), 0xFF);
    const int colour = pc::inportb(0x3DA) & 8;
    EXPECT_NE(pc::inportb(0x3DA) & 8, colour);
}

// Bus-timed, the machine runs as a PC's bus does: each port access takes a microsecond, and a
// repeated read of the status port or of the tick count answers at once, without sleeping.
TEST(RetraceStatus, BusTimedReadsTakeBusTimeAndNeverSleep) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.busTimed = true;
    test::TestMachine t(p);
    t.clock.advanceTo(kRetraceLength * 2);
    const Duration start = t.machine.now();
    int reads = 0;
    while (!(pc::inportb(0x3DA) & 8) && reads < 100'000) ++reads;  // about 14,200 reads
    // One read a microsecond from the end of the retrace to the next frame's start.
    EXPECT_GE(t.machine.now(), kFramePeriod);
    EXPECT_LT(t.machine.now(), kFramePeriod + pc::kBusCycle * 2);
    EXPECT_EQ(reads + 1, (t.machine.now() - start) / pc::kBusCycle);
    pc::outportb(0x3C8, 0);
    EXPECT_EQ(t.machine.now() - start, pc::kBusCycle * (reads + 2));

    const uint32_t tick = pc::peekl(0x40, 0x6C);
    const Duration beforeTicks = t.machine.now();
    EXPECT_EQ(pc::peekl(0x40, 0x6C), tick) << "a repeated read of the count does not sleep";
    EXPECT_EQ(t.machine.now() - beforeTicks, pc::kBusCycle);
}

}  // namespace
