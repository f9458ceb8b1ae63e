// SPDX-License-Identifier: GPL-2.0-or-later
// The shared host loop on the virtual clock, through a host that only records what the loop
// asks of it: when keys go in, when the picture is shown again, when the bell rings.

#include "host/common/host_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "pc/machine.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

void hideCursor() {
    pc::REGS r{};
    r.h.ah = 0x01;
    r.h.ch = 0x20;  // the cursor's start line with bit 5: no cursor
    pc::int86(0x10, &r, &r);
}

struct Bell {
    pc::Duration at;
    unsigned hz;
    pc::Duration length;
};

class RecordingHost final : public host::HostLoop {
  public:
    explicit RecordingHost(size_t capacity, bool picture) : HostLoop(capacity), picture_(picture) {}

    bool moreInputPossible() const override { return true; }

    std::vector<pc::Duration> shown;  // when the picture was shown
    std::vector<Bell> bells;
    std::vector<unsigned> tones;

  private:
    void sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason) override {
        machine.clock().advanceTo(until);
    }
    void show(pc::Machine& machine) override { shown.push_back(machine.now()); }
    void sound(unsigned hz) override { tones.push_back(hz); }
    void ringBell(pc::Machine& machine, unsigned hz, pc::Duration length) override {
        bells.push_back({machine.now(), hz, length});
    }
    bool showsBlink(const pc::Machine&) const override { return picture_; }
    bool showsPointer() const override { return picture_; }

    bool picture_;
};

struct LoopFixture : ::testing::Test {
    void open(size_t capacity = host::TypeAheadQueue::kDefaultCapacity, bool picture = true) {
        machine.reset();
        loop.emplace(capacity, picture);
        machine = std::make_unique<pc::Machine>(test::TestMachine::defaultProfile(), clock, &*loop);
    }
    pc::VirtualClock clock;
    std::optional<RecordingHost> loop;
    std::unique_ptr<pc::Machine> machine;  // a megabyte of memory: not in the fixture itself
};

// Keys waiting end a wait for a key before any time passes, at most 15 in the PC's buffer; a
// wait for time runs to its deadline whatever is typed.
TEST_F(LoopFixture, KeysEndAWaitForAKeyAtOnceAndNeverAWaitForTime) {
    open();
    for (uint16_t key = 'a'; key < 'a' + 20; ++key) loop->typeAhead().push(key);
    loop->wait(*machine, 1s, pc::WaitReason::KeyRead);
    EXPECT_EQ(clock.now(), 0s);
    EXPECT_EQ(machine->keyboard().count(), pc::Keyboard::kCapacity);

    for (int i = 0; i < 3; ++i) machine->keyboard().pop();
    loop->wait(*machine, 1s, pc::WaitReason::Time);
    EXPECT_EQ(clock.now(), 1s);
    EXPECT_EQ(machine->keyboard().count(), pc::Keyboard::kCapacity);
    EXPECT_EQ(loop->typeAhead().size(), 2u);
}

// A paste past the queue's bound rings one bell, the shared one, however much is dropped; a
// new overflow after the queue emptied rings again.
TEST_F(LoopFixture, AnOverflowRingsTheBellOnce) {
    open(4);
    for (uint16_t key = 1; key <= 40; ++key) loop->typeAhead().push(key);
    loop->wait(*machine, 1s, pc::WaitReason::Time);
    loop->wait(*machine, 2s, pc::WaitReason::Time);
    ASSERT_EQ(loop->bells.size(), 1u);
    EXPECT_EQ(loop->bells[0].at, 0s);
    EXPECT_EQ(loop->bells[0].hz, host::kOverflowBellHz);
    EXPECT_EQ(loop->bells[0].length, host::kOverflowBellLength);

    while (machine->keyboard().pop()) {
    }
    loop->wait(*machine, 3s, pc::WaitReason::Time);
    for (uint16_t key = 1; key <= 40; ++key) loop->typeAhead().push(key);
    loop->wait(*machine, 4s, pc::WaitReason::Time);
    EXPECT_EQ(loop->bells.size(), 2u);
}

// A picture host is shown the cursor's blink at each change of phase (every 8 frames) while
// the machine waits, and a still screen (no cursor, no blinking text) never again; a host
// whose terminal blinks by itself is not shown the blink at all.
TEST_F(LoopFixture, TheBlinkIsShownAtEachChangeOfPhase) {
    open();
    pc::clrscr();  // the cursor shows at the top left
    const pc::Duration second = 70 * pc::kFramePeriod;
    loop->wait(*machine, second, pc::WaitReason::Time);
    ASSERT_EQ(loop->shown.size(), 70u / 8);
    for (size_t i = 0; i < loop->shown.size(); ++i)
        EXPECT_EQ(loop->shown[i], static_cast<int64_t>(i + 1) * 8 * pc::kFramePeriod);

    hideCursor();
    loop->shown.clear();
    loop->wait(*machine, 2 * second, pc::WaitReason::Time);
    EXPECT_TRUE(loop->shown.empty());

    open(host::TypeAheadQueue::kDefaultCapacity, false);
    pc::clrscr();
    loop->wait(*machine, second, pc::WaitReason::Time);
    EXPECT_TRUE(loop->shown.empty());
}

// The program shows its pointer, or it moves: the picture is shown again at the next retrace
// though the screen did not change, and once only.
TEST_F(LoopFixture, APointerShownOrMovedIsShownAtTheNextRetrace) {
    open();
    hideCursor();
    pc::REGS r{};
    r.x.ax = 0;
    pc::int86(0x33, &r, &r);
    r.x.ax = 1;
    pc::int86(0x33, &r, &r);
    const pc::Duration start = pc::kFramePeriod / 2;
    clock.advanceTo(start);
    loop->wait(*machine, 10 * pc::kFramePeriod, pc::WaitReason::Time);
    EXPECT_EQ(loop->shown, std::vector<pc::Duration>{pc::kFramePeriod});

    machine->mouse().x = 8 * 30;
    loop->wait(*machine, 20 * pc::kFramePeriod, pc::WaitReason::Time);
    EXPECT_EQ(loop->shown, (std::vector<pc::Duration>{pc::kFramePeriod, 11 * pc::kFramePeriod}));
}

// A key that ends a wait for one starts a frame of its own: from then on the blink and the
// pointer are shown at the retrace starts of the frames that follow it, as the picture's own
// frames are, and the blink keeps its rate.
TEST_F(LoopFixture, AfterAKeyStartedAFrameTheBlinkAndThePointerAreShownAtItsRetraces) {
    open();
    pc::clrscr();
    const pc::Duration pressed = 10 * pc::kFramePeriod + pc::kFramePeriod / 3;
    clock.advanceTo(pressed);
    loop->typeAhead().push(test::key('k'));
    ASSERT_EQ(pc::getch(), 'k');
    const int64_t keyFrame = machine->frameNumber();
    EXPECT_EQ(machine->frameStart(keyFrame), pressed);
    EXPECT_EQ(keyFrame, 11) << "the key's frame is the next in the count";

    loop->shown.clear();
    loop->wait(*machine, pressed + 70 * pc::kFramePeriod, pc::WaitReason::Time);
    ASSERT_EQ(loop->shown.size(), 9u) << "frames 16, 24, ..., 80";
    EXPECT_EQ(loop->shown[0], machine->frameStart(16));
    for (size_t i = 0; i < loop->shown.size(); ++i) {
        EXPECT_EQ((loop->shown[i] - pressed) % pc::kFramePeriod, 0ns) << "blink " << i;
        if (i > 0) {
            EXPECT_EQ(loop->shown[i] - loop->shown[i - 1], 8 * pc::kFramePeriod);
        }
    }

    hideCursor();
    pc::REGS r{};
    r.x.ax = 0;
    pc::int86(0x33, &r, &r);
    r.x.ax = 1;
    pc::int86(0x33, &r, &r);
    loop->shown.clear();
    const pc::Duration from = clock.now() + pc::kFramePeriod / 2;
    clock.advanceTo(from);
    loop->wait(*machine, from + 4 * pc::kFramePeriod, pc::WaitReason::Time);
    ASSERT_EQ(loop->shown.size(), 1u);
    EXPECT_EQ(loop->shown[0], machine->frameStart(machine->frameNumber() - 3));
    EXPECT_EQ((loop->shown[0] - pressed) % pc::kFramePeriod, 0ns);
}

}  // namespace
