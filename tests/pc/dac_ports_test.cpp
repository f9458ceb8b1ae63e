// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

using pc::inportb;
using pc::outportb;
using pc::Rgb6;

// Checks the VGA palette ports by using them as a program would and comparing the result with the
// palette array of a fresh TestMachine. Port 0x3C8 selects the entry to write, 0x3C7 the entry to
// read, and 0x3C9 carries red, green and blue in turn, moving to the next entry after the third.
// The port functions name no machine, so a TestMachine has to exist before the first access. The
// parameterised suite replays scripted mixes of the three ports, to show the state they share.
TEST(DacPorts, WritesGoRedGreenBlueAndTheEntryChangesOnlyAfterBlue) {
    test::TestMachine t;
    t.machine.vga().dac[5] = {1, 2, 3};
    outportb(0x3C8, 5);
    outportb(0x3C9, 10);
    outportb(0x3C9, 20);
    EXPECT_EQ(t.machine.vga().dac[5], (Rgb6{1, 2, 3})) << "entry set before blue";
    outportb(0x3C9, 30);
    EXPECT_EQ(t.machine.vga().dac[5], (Rgb6{10, 20, 30}));
    EXPECT_EQ(inportb(0x3C8), 6) << "the write index moves on";
}

TEST(DacPorts, ComponentsAreMaskedToSixBits) {
    test::TestMachine t;
    outportb(0x3C8, 0);
    // The low six bits survive and the rest are dropped: 0xFF gives 0x3F, 0x40 gives 0 and 0x7F
    // gives 0x3F. Clamping would have turned 0x40 into 0x3F.
    for (int v : {0xFF, 0x40, 0x7F}) outportb(0x3C9, static_cast<uint8_t>(v));
    EXPECT_EQ(t.machine.vga().dac[0], (Rgb6{0x3F, 0x00, 0x3F}));
}

TEST(DacPorts, WriteIndexWrapsFrom255To0) {
    test::TestMachine t;
    outportb(0x3C8, 255);
    // Six writes fill two entries without a new index in between.
    for (int v : {1, 2, 3, 4, 5, 6}) outportb(0x3C9, static_cast<uint8_t>(v));
    EXPECT_EQ(t.machine.vga().dac[255], (Rgb6{1, 2, 3}));
    EXPECT_EQ(t.machine.vga().dac[0], (Rgb6{4, 5, 6}));
}

TEST(DacPorts, ReadsAutoIncrementAndWrap) {
    test::TestMachine t;
    // The palette is filled directly, so a failure here points at the read side and not at port
    // writes.
    t.machine.vga().dac[255] = {7, 8, 9};
    t.machine.vga().dac[0] = {10, 11, 12};
    outportb(0x3C7, 255);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i) got.push_back(inportb(0x3C9));
    EXPECT_EQ(got, (std::vector<int>{7, 8, 9, 10, 11, 12}));
}

struct SwitchCase {
    const char* name;
    std::vector<std::pair<uint16_t, int>> steps;  // port and value written, or -1 for a read
    std::vector<int> reads;                       // what each read gives
};

class DacSwitching : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DacSwitching, IndexPortsResetTheComponentAndSetTheState) {
    test::TestMachine t;
    // The tens digit is the entry and the units digit the component, so a read of 41 is green of
    // entry 4.
    t.machine.vga().dac[3] = {30, 31, 32};
    t.machine.vga().dac[4] = {40, 41, 42};
    std::vector<int> reads;
    for (auto [port, value] : GetParam().steps) {
        // Written values are bytes, 0 to 255, so a negative number is free to mark a read.
        if (value < 0) {
            reads.push_back(inportb(port));
        } else {
            outportb(port, static_cast<uint8_t>(value));
        }
    }
    EXPECT_EQ(reads, GetParam().reads);
}

// In the last case red 1 is pending for entry 3 when the read index moves to 4 and 40 is read; 2
// and 3 then still complete entry 3 as 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, DacSwitching,
    ::testing::Values(SwitchCase{"state_after_read_index", {{0x3C7, 3}, {0x3C7, -1}}, {3}},
                      SwitchCase{
                          "state_after_write_index", {{0x3C7, 3}, {0x3C8, 9}, {0x3C7, -1}}, {0}},
                      SwitchCase{"write_index_reads_back", {{0x3C8, 0x42}, {0x3C8, -1}}, {0x42}},
                      // A new read index in the middle of an entry starts again at red.
                      SwitchCase{"read_index_restarts_at_red",
                                 {{0x3C7, 3}, {0x3C9, -1}, {0x3C7, 4}, {0x3C9, -1}, {0x3C9, -1}},
                                 {30, 40, 41}},
                      // Reading does not disturb a half-written entry's components.
                      SwitchCase{"write_then_read_then_write",
                                 {{0x3C8, 3},
                                  {0x3C9, 1},
                                  {0x3C7, 4},
                                  {0x3C9, -1},
                                  {0x3C9, 2},
                                  {0x3C9, 3},
                                  {0x3C7, 3},
                                  {0x3C9, -1},
                                  {0x3C9, -1},
                                  {0x3C9, -1}},
                                 {40, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<SwitchCase>& c) { return std::string(c.param.name); });

TEST(DacPorts, AWriteMarksTheScreenChanged) {
    test::TestMachine t;
    // Two frame periods of idling leave no change pending. The assertion makes sure of it, since a
    // flag already up would hide what the palette write does.
    t.machine.idle(t.machine.now() + pc::kFramePeriod * 2, pc::WaitReason::Time);
    ASSERT_FALSE(t.machine.screenChanged());
    outportb(0x3C8, 1);
    outportb(0x3C9, 1);
    outportb(0x3C9, 1);
    EXPECT_FALSE(t.machine.screenChanged()) << "nothing changed before the entry is complete";
    outportb(0x3C9, 1);
    EXPECT_TRUE(t.machine.screenChanged());
}

TEST(DacPorts, WithoutVgaThePortsAreAbsent) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.vga = false;
    test::TestMachine t(p);
    t.machine.vga().dac[0] = {1, 2, 3};
    outportb(0x3C8, 0);
    for (int i = 0; i < 3; ++i) outportb(0x3C9, 9);
    EXPECT_EQ(t.machine.vga().dac[0], (Rgb6{1, 2, 3}));
    EXPECT_EQ(inportb(0x3C9), 0xFF);
    EXPECT_EQ(inportb(0x3C7), 0xFF);
    EXPECT_EQ(inportb(0x3C8), 0xFF);
}

}  // namespace
