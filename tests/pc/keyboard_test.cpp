// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

// Exercises the keyboard buffer as a queue, as raw words in the BIOS data area, and through
// interrupt 0x16. The three views share the same memory: pushes and pops move the head and tail
// pointers at 0x40:0x1A and 0x40:0x1C, so a program may read or overwrite them directly. Offsets
// 0x1E to 0x3C give sixteen slots, but one stays free, because equal pointers mean an empty
// buffer.
TEST(KeyboardBuffer, HoldsFifteenKeysAndRefusesTheSixteenth) {
    test::TestMachine t;
    pc::Keyboard& k = t.machine.keyboard();
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(k.push(static_cast<uint16_t>(0x1E00 + i)));
    EXPECT_FALSE(k.hasRoom());
    EXPECT_FALSE(k.push(0x1F00));
    EXPECT_EQ(k.count(), 15);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(k.pop(), 0x1E00 + i);
    EXPECT_EQ(k.pop(), std::nullopt);
}

TEST(KeyboardBuffer, LivesInTheDataAreaAsARing) {
    test::TestMachine t;
    pc::Keyboard& k = t.machine.keyboard();
    EXPECT_EQ(pc::peek(0x40, 0x1A), 0x1E);
    EXPECT_EQ(pc::peek(0x40, 0x1C), 0x1E);
    // Forty rounds pass through the sixteen slots two and a half times, so both pointers wrap from
    // 0x3C back to 0x1E.
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(k.push(static_cast<uint16_t>(0x3000 + round)));
        EXPECT_EQ(k.peek(), 0x3000 + round);
        EXPECT_EQ(pc::peek(0x40, pc::peek(0x40, 0x1A)), 0x3000 + round) << "the word at the head";
        EXPECT_EQ(k.pop(), 0x3000 + round);
        const uint16_t head = pc::peek(0x40, 0x1A);
        EXPECT_GE(head, 0x1E);
        EXPECT_LE(head, 0x3C);
    }
}

TEST(KeyboardBuffer, HostilePointersEmptyTheBufferAndStayInside) {
    test::TestMachine t;
    pc::Keyboard& k = t.machine.keyboard();
    pc::poke(0x40, 0x1A, 0x1F);  // odd
    pc::poke(0x40, 0x1C, 0xFFFE);
    EXPECT_EQ(k.count(), 0);
    EXPECT_EQ(k.pop(), std::nullopt);
    EXPECT_TRUE(k.push(0x1C0D));
    // The bad pointers were dropped for the start of the ring, so the new key lands in its first
    // slot and not at an address taken from them.
    EXPECT_EQ(pc::peek(0x40, 0x1E), 0x1C0D);
    EXPECT_EQ(k.pop(), 0x1C0D);
}

TEST(KeyboardBuffer, KeysDoNotTouchTheScreen) {
    test::TestMachine t;
    // Two frames let the power-on screen be presented, which clears the changed state; otherwise
    // the check after the key would prove nothing.
    t.machine.idle(t.machine.now() + pc::kFramePeriod * 2, pc::WaitReason::Time);
    ASSERT_FALSE(t.machine.screenChanged());
    t.machine.keyboard().push(0x1C0D);
    t.machine.keyboard().pop();
    EXPECT_FALSE(t.machine.screenChanged());
}

TEST(KeyboardBios, ReadWaitsForTheKeyAndTestDoesNotConsume) {
    test::TestMachine t;
    t.press({test::kEsc});
    pc::REGS r{};
    r.h.ah = 1;
    pc::int86(0x16, &r, &r);
    // Bit 0x40 is the zero flag: function 1 clears it when a key is waiting and sets it when there
    // is none.
    EXPECT_EQ(r.x.flags & 0x40, 0) << "a key is waiting";
    EXPECT_EQ(r.x.ax, test::kEsc);
    r.h.ah = 0;
    pc::int86(0x16, &r, &r);
    EXPECT_EQ(r.x.ax, test::kEsc);
    t.machine.keyboard().setFlags(0x08);
    r.h.ah = 2;
    pc::int86(0x16, &r, &r);
    EXPECT_EQ(r.h.al, 0x08);
    EXPECT_EQ(pc::peekb(0x40, 0x17), 0x08);
}

}  // namespace
