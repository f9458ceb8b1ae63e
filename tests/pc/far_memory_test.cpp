// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

// Exercises the far heap, memory access by segment and offset, the I/O ports and the state after
// power-on. An address stands for segment * 16 + offset inside one megabyte; farmalloc hands out
// whole 16-byte paragraphs from segment 0x1000 upwards and stays below 0xA0000. Peek, poke and the
// copies act on the current machine, and the tests look at its memory directly to see where the
// bytes went. A TestMachine becomes current when built and gives way to the previous one when
// destroyed.
TEST(FarHeap, BlocksAreParagraphAlignedBelowVideoMemory) {
    test::TestMachine t;
    const pc::FarAddress a = pc::farmalloc(4096);
    const pc::FarAddress b = pc::farmalloc(17);
    EXPECT_EQ(a, (pc::FarAddress{0x1000, 0}));
    EXPECT_EQ(b, (pc::FarAddress{0x1100, 0}));
    const pc::FarAddress c = pc::farmalloc(1);
    EXPECT_EQ(c.segment, 0x1102) << "17 bytes take two paragraphs";
}

TEST(FarHeap, ExhaustionGivesNullAndNeverReachesVideoMemory) {
    test::TestMachine t;
    // This block shifts the rest by one paragraph. Eight blocks of 64 KiB then end at 0x90010 and
    // a ninth would pass 0xA0000, which leaves 0xFFF0 bytes for the request after the loop.
    ASSERT_FALSE(pc::farmalloc(16).isNull());
    uint32_t top = 0;
    int blocks = 0;
    for (;;) {
        const pc::FarAddress a = pc::farmalloc(0x10000);
        if (a.isNull()) break;
        ++blocks;
        top = a.linear() + 0x10000;
    }
    EXPECT_EQ(blocks, 8);
    EXPECT_LE(top, 0xA0000u);
    const pc::FarAddress rest = pc::farmalloc(0xA0000 - top);
    EXPECT_FALSE(rest.isNull()) << "what is left below 0xA000 is still handed out";
    EXPECT_TRUE(pc::farmalloc(16).isNull());
    EXPECT_TRUE(pc::farmalloc(0x10001).isNull()) << "more than 64 KiB a block";
}

TEST(FarHeap, FreeingTheNewestBlockGivesItBack) {
    test::TestMachine t;
    const pc::FarAddress a = pc::farmalloc(100);
    const pc::FarAddress b = pc::farmalloc(100);
    pc::farfree(b);
    EXPECT_EQ(pc::farmalloc(100), b);
    pc::farfree(a);  // not the newest: stays
    // The block just handed out again lies above a, so freeing a does not lower the top of the
    // heap and its space is not reused.
    EXPECT_NE(pc::farmalloc(100), a);
    pc::farfree({0xFFFF, 0xFFFF});  // a hostile address changes nothing
}

TEST(FarMemory, CopiesGoThroughMachineMemory) {
    test::TestMachine t;
    const pc::FarAddress a = pc::farmalloc(8);
    const char text[] = "PALETTE";
    // The size includes the terminating null, so the copy that comes back is a complete string.
    pc::copyToFar(a, text, sizeof text);
    char back[sizeof text] = {};
    pc::copyFromFar(back, a, sizeof back);
    EXPECT_STREQ(back, text);
    // A matching round trip alone would not prove that the bytes lie in machine memory; this reads
    // the fourth letter there.
    EXPECT_EQ(t.machine.memory().read8(a.linear() + 3), 'E');
}

// The linear field is where the first byte has to land once segment * 16 + offset is cut to 20
// bits.
struct HostileAddress {
    uint16_t segment, offset;
    uint32_t linear;
};

class HostileAddresses : public ::testing::TestWithParam<HostileAddress> {};

TEST_P(HostileAddresses, WrapInsideTheMegabyte) {
    test::TestMachine t;
    const HostileAddress& c = GetParam();
    pc::pokeb(c.segment, c.offset, 0x5A);
    EXPECT_EQ(t.machine.memory().read8(c.linear), 0x5A);
    EXPECT_EQ(pc::peekb(c.segment, c.offset), 0x5A);
    pc::poke(c.segment, c.offset, 0x1234);
    EXPECT_EQ(pc::peek(c.segment, c.offset), 0x1234);
    // Two whole segments, so the copy passes over the same 64 KiB twice. All bytes are equal, so
    // the overlap can't change what is read back.
    std::vector<uint8_t> big(0x20000, 0xEE);
    pc::copyToFar({c.segment, c.offset}, big.data(), big.size());  // wraps inside the segment
    pc::copyFromFar(big.data(), {c.segment, c.offset}, big.size());
    EXPECT_EQ(big[0], 0xEE);
}

// 0xFFFF:0xFFFF adds up to 0x10FFEF and loses the top bit, giving 0x0FFEF; 0xFFFF:0x0010 is
// exactly one megabyte and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, HostileAddresses,
                         ::testing::Values(HostileAddress{0xFFFF, 0xFFFF, 0x0FFEF},
                                           HostileAddress{0xFFFF, 0x0010, 0x00000},
                                           HostileAddress{0xF000, 0xFFFF, 0xFFFFF},
                                           HostileAddress{0x0000, 0x0000, 0x00000}),
                         [](const ::testing::TestParamInfo<HostileAddress>& c) {
                             return std::to_string(c.param.segment) + "_" +
                                    std::to_string(c.param.offset);
                         });

TEST(FarMemory, AWordAtTheEndOfASegmentWrapsToItsStart) {
    test::TestMachine t;
    // The offset wraps at 16 bits before the segment is added, so the high byte goes to linear
    // 0x20000 and not to 0x30000.
    pc::poke(0x2000, 0xFFFF, 0xBEEF);
    EXPECT_EQ(t.machine.memory().read8(0x2FFFF), 0xEF);
    EXPECT_EQ(t.machine.memory().read8(0x20000), 0xBE);
    EXPECT_EQ(pc::peek(0x2000, 0xFFFF), 0xBEEF);
}

TEST(Ports, NobodyAnswersReadsFFAndWritesAreRecorded) {
    test::TestMachine t;
    t.machine.recordPorts = true;
    // The counter is an int because a uint16_t could never exceed 0xFFFF and the loop would not
    // end.
    for (int port = 0; port <= 0xFFFF; port += 0x111) {
        pc::outportb(static_cast<uint16_t>(port), 0x42);
        if (port != 0x3DA && (port < 0x3C7 || port > 0x3C9)) {
            EXPECT_EQ(pc::inportb(static_cast<uint16_t>(port)), 0xFF) << port;
        }
    }
    ASSERT_FALSE(t.machine.ports.empty());
    // Port 0 is written and then read, so the first two records are a write and a read.
    EXPECT_TRUE(t.machine.ports[0].write);
    EXPECT_EQ(t.machine.ports[0].value, 0x42);
    EXPECT_FALSE(t.machine.ports[1].write);
}

TEST(PowerOn, TheDataAreaDescribesTheMachine) {
    test::TestMachine t;
    EXPECT_EQ(pc::peek(0x40, 0x13), 640);
    // The mask picks out the two bits of the equipment word that give the initial video mode.
    EXPECT_EQ(pc::peek(0x40, 0x10) & 0x30, 0x20) << "80x25 colour";
    EXPECT_EQ(&pc::machine(), &t.machine);
}

TEST(PowerOn, ADestroyedMachineGivesBackThePreviousOne) {
    test::TestMachine outer;
    {
        test::TestMachine inner;
        EXPECT_EQ(&pc::machine(), &inner.machine);
    }
    EXPECT_EQ(&pc::machine(), &outer.machine);
    EXPECT_TRUE(pc::hasMachine());
}

}  // namespace
