// SPDX-License-Identifier: GPL-2.0-or-later
// The frame clock against keys: a key that ends an idle wait for one starts a frame, so the
// program's answer to it is shown at once; everything else keeps the VGA's ~70.09 Hz.

#include "pc/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;
using pc::Duration;
using pc::kFramePeriod;
using pc::kRetraceLength;

constexpr uint16_t kStatusPort = 0x3DA;
constexpr uint32_t kFirstCell = 0xB8000;

// The VGA's text modes: a 28.322 MHz dot clock (for 9-dot characters), 900 dots a line, 449
// lines a frame, the retrace two lines of it: 70.09 frames a second.
TEST(FrameClock, TheFrameRateIsTheVgasOwn) {
    constexpr double kDotClockHz = 28'322'000.0;
    constexpr double kDotsPerLine = 900, kLinesPerFrame = 449;
    const double period = kDotsPerLine * kLinesPerFrame / kDotClockHz * 1e9;
    EXPECT_EQ(kFramePeriod.count(), std::llround(period));
    EXPECT_EQ(kRetraceLength.count(), std::llround(2 * kDotsPerLine / kDotClockHz * 1e9));
    EXPECT_EQ(std::llround(1e11 / static_cast<double>(kFramePeriod.count())), 7009) << "70.09 Hz";
}

// The frames are counted across a key's frame: it is the next one, the frames after it follow
// at the VGA's rate, and each begins where the count says.
TEST(FrameClock, TheCountGoesOnAcrossAKeysFrame) {
    pc::FrameClock frames;
    EXPECT_EQ(frames.frameNumber(kFramePeriod * 3 - Duration{1}), 2);
    EXPECT_EQ(frames.frameNumber(kFramePeriod * 3), 3);
    const Duration key = kFramePeriod * 7 + kFramePeriod / 4;
    frames.startFrameAt(key);
    EXPECT_EQ(frames.frameNumber(key - Duration{1}), 7);
    EXPECT_EQ(frames.frameNumber(key), 8);
    EXPECT_EQ(frames.frameStartOf(8), key);
    EXPECT_EQ(frames.frameStartOf(10), key + 2 * kFramePeriod);
    EXPECT_EQ(frames.frameNumber(key + 2 * kFramePeriod), 10);
    // A frame started where one begins anyway is that frame.
    frames.startFrameAt(key + 5 * kFramePeriod);
    EXPECT_EQ(frames.frameNumber(key + 5 * kFramePeriod), 13);
}

// A person at a terminal: each key is pressed at its own moment of machine time, whatever the
// machine is doing then. Every present is noted with what the screen showed.
class TypistHost : public pc::Host {
  public:
    struct Press {
        Duration at;
        uint16_t key;
    };
    struct Shown {
        Duration at;
        uint8_t firstCell, secondCell;
        pc::Rgb6 dac7;
    };
    std::vector<Press> presses;  // in time order
    std::vector<Shown> shown;

    void present(pc::Machine& m) override {
        shown.push_back({m.now(), m.memory().read8(kFirstCell), m.memory().read8(kFirstCell + 2),
                         m.vga().dac[7]});
    }
    void wait(pc::Machine& m, Duration deadline, pc::WaitReason why) override {
        if (next_ < presses.size() && presses[next_].at <= deadline) {
            m.clock().advanceTo(presses[next_].at);
            m.keyboard().push(presses[next_++].key);
            if (why == pc::WaitReason::Time) m.clock().advanceTo(deadline);
            return;
        }
        m.clock().advanceTo(deadline);
    }
    bool moreInputPossible() const override { return next_ < presses.size(); }
    void tone(unsigned) override {}

  private:
    size_t next_ = 0;
};

struct Typist {
    pc::VirtualClock clock;
    TypistHost host;
    pc::Machine machine{test::TestMachine::defaultProfile(), clock, &host};
};

// The two ways a program waits for the retrace, bounded: a machine whose retrace bit stops
// changing fails the test at once instead of holding it until ctest's timeout.
constexpr int kMostReads = 100'000;

void waitForRetraceBit(bool inRetrace) {
    for (int i = 0; i < kMostReads; ++i) {
        if (((pc::inportb(kStatusPort) & 8) != 0) == inRetrace) return;
    }
    ADD_FAILURE() << "the retrace bit stayed " << !inRetrace << " for " << kMostReads << " reads";
}
void waitForRetraceStart() {
    waitForRetraceBit(true);
}
void waitForRetraceEndThenStart() {
    waitForRetraceBit(false);
    waitForRetraceBit(true);
}

struct KeyCase {
    const char* name;
    Duration pressedIntoFrame;  // where in the VGA's frame the key comes
    void (*waitForRetrace)();
};

class KeyStartsAFrame : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyStartsAFrame, TheRetraceWaitAfterTheKeyEndsAtOnceAndItsFrameIsShown) {
    Typist t;
    const Duration pressed = kFramePeriod * 20 + GetParam().pressedIntoFrame;
    t.host.presses = {{pressed, test::key('x')}};
    pc::delay(100);                // the machine runs on the grid it started with
    waitForRetraceEndThenStart();  // ... and was last looking at the retrace on it
    ASSERT_EQ(pc::getch(), 'x');
    ASSERT_EQ(t.machine.now(), pressed);
    const size_t presentsBefore = t.host.shown.size();

    GetParam().waitForRetrace();
    EXPECT_LT(t.machine.now() - pressed, 1ms) << "the wait for the retrace after the key";
    EXPECT_TRUE(t.machine.inVerticalRetrace());
    pc::pokeb(0xB800, 0, 'x');  // the echo
    EXPECT_EQ(pc::kbhit(), 0);  // the program waits for the next key

    ASSERT_EQ(t.host.shown.size(), presentsBefore + 1) << "the echo's frame, once";
    EXPECT_EQ(t.host.shown.back().firstCell, 'x');
    EXPECT_LT(t.host.shown.back().at - pressed, 1ms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStartsAFrame,
    ::testing::Values(
        KeyCase{"InRetraceWaitForStart", kRetraceLength / 2, waitForRetraceStart},
        KeyCase{"InRetraceWaitForEnd", kRetraceLength / 2, waitForRetraceEndThenStart},
        KeyCase{"MidFrameWaitForStart", kFramePeriod / 2, waitForRetraceStart},
        KeyCase{"MidFrameWaitForEnd", kFramePeriod / 2, waitForRetraceEndThenStart},
        KeyCase{"FrameEndWaitForStart", kFramePeriod - 1us, waitForRetraceStart},
        KeyCase{"FrameEndWaitForEnd", kFramePeriod - 1us, waitForRetraceEndThenStart}),
    [](const ::testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.name); });

// A clock that moves on with every reading, as the real one does while the program runs.
class MovingClock final : public pc::Clock {
  public:
    explicit MovingClock(Duration step) : step_(step) {}
    Duration now() const override { return now_ += step_; }
    bool isVirtual() const override { return true; }
    void advanceTo(Duration deadline) override { now_ = std::max(now_, deadline); }

  private:
    Duration step_;
    mutable Duration now_{0};
};

TEST(KeyStartsAFrame, OnAClockThatMovesWhileTheProgramLooksTheWaitStillEndsAtOnce) {
    // From a tenth of a microsecond a reading to more than a whole retrace between two looks.
    for (Duration step : {Duration{100}, Duration{20us}, Duration{70us}}) {
        for (void (*waitForRetrace)() : {waitForRetraceStart, waitForRetraceEndThenStart}) {
            MovingClock clock(step);
            TypistHost host;
            pc::Machine machine(test::TestMachine::defaultProfile(), clock, &host);
            host.presses = {{kFramePeriod * 5 + kFramePeriod / 2, test::key('m')}};
            waitForRetraceEndThenStart();
            ASSERT_EQ(pc::getch(), 'm');
            const Duration answered = machine.now();
            waitForRetrace();
            EXPECT_LT(machine.now() - answered, 1ms) << "step " << step.count() << " ns";
        }
    }
}

TEST(KeyStartsAFrame, AnEchoWithoutARetraceWaitIsShownAtOnceToo) {
    Typist t;
    // The key comes in a frame that has been shown already (the one from 3 to 4 periods).
    const Duration pressed = 52ms;
    t.host.presses = {{pressed, test::key('y')}};
    pc::delay(50);
    pc::pokeb(0xB800, 0, 'a');
    ASSERT_EQ(pc::getch(), 'y');
    ASSERT_FALSE(t.host.shown.empty());
    ASSERT_EQ(t.host.shown.back().at, 50ms);
    ASSERT_EQ(t.host.shown.back().firstCell, 'a');
    pc::pokeb(0xB800, 0, 'y');
    EXPECT_EQ(pc::kbhit(), 0);
    EXPECT_EQ(t.host.shown.back().firstCell, 'y');
    EXPECT_LT(t.host.shown.back().at - pressed, 1ms);
}

TEST(KeyStartsAFrame, WhatWasStillToBeShownJoinsTheEchosFrame) {
    Typist t;
    const Duration pressed = kFramePeriod * 4 + kFramePeriod / 3;
    t.host.presses = {{pressed, test::key('y')}};
    pc::delay(50);
    pc::pokeb(0xB800, 0, 'c');
    pc::delay(1);  // 'c' is shown at once, its frame had shown nothing yet
    pc::pokeb(0xB800, 0, 'b');
    pc::delay(7);  // 'b' is shown at the start of the frame from 4 periods on
    ASSERT_EQ(t.host.shown.back().at, kFramePeriod * 4);
    pc::pokeb(0xB800, 0, 'a');  // not shown yet when the key comes in the same frame
    const size_t before = t.host.shown.size();
    ASSERT_EQ(pc::getch(), 'y');
    EXPECT_EQ(t.host.shown.size(), before) << "nothing shown as the key comes";
    pc::pokeb(0xB800, 2, 'y');
    EXPECT_EQ(pc::kbhit(), 0);
    ASSERT_EQ(t.host.shown.size(), before + 1);
    EXPECT_EQ(t.host.shown.back().firstCell, 'a');
    EXPECT_EQ(t.host.shown.back().secondCell, 'y');
    EXPECT_LT(t.host.shown.back().at - pressed, 1ms);
}

TEST(KeyStartsAFrame, TheFramesAfterTheKeyKeepTheVgaRate) {
    Typist t;
    const Duration pressed = 1s + 3ms;
    t.host.presses = {{pressed, test::key('z')}};
    ASSERT_EQ(pc::getch(), 'z');
    std::vector<Duration> retraceStarts;
    for (int i = 0; i < 5; ++i) {
        waitForRetraceEndThenStart();
        retraceStarts.push_back(t.machine.now());
    }
    EXPECT_LT(retraceStarts[0] - pressed, 1ms);
    for (size_t i = 1; i < retraceStarts.size(); ++i)
        EXPECT_EQ(retraceStarts[i] - retraceStarts[i - 1], kFramePeriod) << "frame " << i;
}

TEST(KeyStartsAFrame, AFadeAfterTheKeyIsShownInSixtyFourFramesAtTheVgaRate) {
    Typist t;
    const Duration pressed = 2s + 7ms;
    t.host.presses = {{pressed, test::key('f')}};
    ASSERT_EQ(pc::getch(), 'f');
    const size_t before = t.host.shown.size();
    for (uint8_t level = 0; level < 64; ++level) {  // a fade in of DAC entry 7, as the program's
        waitForRetraceEndThenStart();
        pc::outportb(0x3C8, 7);
        for (int i = 0; i < 3; ++i) pc::outportb(0x3C9, level);
        pc::delay(5);
    }
    ASSERT_EQ(t.host.shown.size(), before + 64) << "one frame for each step";
    for (size_t i = 0; i < 64; ++i) {
        const TypistHost::Shown& frame = t.host.shown[before + i];
        EXPECT_EQ(frame.dac7.red, i) << "step " << i;
        if (i > 0) {
            EXPECT_EQ(frame.at - t.host.shown[before + i - 1].at, kFramePeriod) << "step " << i;
        }
    }
    EXPECT_LT(t.host.shown[before].at - pressed, 1ms) << "the first step at once";
}

TEST(KeyStartsAFrame, KeysTypedAheadOrDuringADelayLeaveThePhaseAlone) {
    Typist t;
    const Duration duringDelay = kFramePeriod * 2 + kFramePeriod / 2;
    t.host.presses = {{duringDelay, test::key('a')}};
    pc::delay(100);  // the key comes while the machine is not waiting for one
    ASSERT_EQ(pc::getch(), 'a');
    waitForRetraceEndThenStart();
    EXPECT_EQ(t.machine.now() % kFramePeriod, Duration{0}) << "still on the power-on grid";

    t.machine.keyboard().push(test::key('b'));  // typed ahead: getch does not wait
    ASSERT_EQ(pc::getch(), 'b');
    waitForRetraceEndThenStart();
    EXPECT_EQ(t.machine.now() % kFramePeriod, Duration{0});
}

TEST(KeyStartsAFrame, TheKeyboardBiosWaitCountsAsAWaitForAKey) {
    Typist t;
    const Duration pressed = kFramePeriod * 9 + kFramePeriod / 4;
    t.host.presses = {{pressed, 0x1C0D}};
    pc::REGS r{};
    r.h.ah = 0x00;
    pc::int86(0x16, &r, &r);
    ASSERT_EQ(r.x.ax, 0x1C0D);
    waitForRetraceStart();
    EXPECT_LT(t.machine.now() - pressed, 1ms);
}

}  // namespace
