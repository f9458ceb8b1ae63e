// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

// Follows the BIOS tick count at 0x40:0x6C, from its value at a given time of day to its wrap at
// midnight. The machine derives the count from its start time plus the time passed on the clock,
// so tests pick a start time and move the clock. Reading the count through the program's API has a
// second effect: a repeated read sleeps until the next tick, while machine.tickCount() only looks.
// The order and kind of reads therefore decide how far time has moved.
pc::Profile startingAt(pc::LocalDateTime when) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.startTime = when;
    return p;
}

// Ticks since midnight for a time of day, counted independently of the machine.
uint32_t expectedTicks(int h, int m, int s, int hundredths) {
    const unsigned long long ns =
        ((h * 3600ull + m * 60ull + s) * 1000ull + hundredths * 10ull) * 1'000'000ull;
    // The timer runs at 1193182 Hz and ticks every 65536 cycles, about 18.2 times a second.
    // 09:04:07.02 is 32647.02 s, which gives 594388.38, and the cast drops the fraction.
    return static_cast<uint32_t>(static_cast<long double>(ns) * 1193182.0L / 65536e9L);
}

TEST(TickCount, CountsFromLocalMidnight) {
    test::TestMachine t;  // starts 09:04:07.02
    EXPECT_EQ(t.machine.tickCount(), 594388u);
    EXPECT_EQ(t.machine.tickCount(), expectedTicks(9, 4, 7, 2));
    EXPECT_EQ(pc::peekl(0x40, 0x6C), 594388u);
    t.clock.advanceBy(10s);
    EXPECT_EQ(t.machine.tickCount(), expectedTicks(9, 4, 17, 2));
    // Reading memory directly bypasses the refresh: it still finds 0xD4, the low byte of 594388,
    // while peekb below gets 0x8A from 594570, 182 ticks later.
    EXPECT_EQ(t.machine.memory().read8(0x46C), static_cast<uint8_t>(594388u))
        << "the data area is brought up to date only when read";
    EXPECT_EQ(pc::peekb(0x40, 0x6C), static_cast<uint8_t>(expectedTicks(9, 4, 17, 2)));
}

TEST(TickCount, NextTickIsTheFirstMomentTheCountChanges) {
    test::TestMachine t;
    const uint32_t now = t.machine.tickCount();
    const pc::Duration next = t.machine.nextTick();
    // One nanosecond short of the tick, so the next two checks pin the change to an exact moment.
    t.clock.advanceTo(next - pc::Duration{1});
    EXPECT_EQ(t.machine.tickCount(), now);
    t.clock.advanceTo(next);
    EXPECT_EQ(t.machine.tickCount(), now + 1);
}

TEST(TickCount, WrapsAtMidnightSetsTheFlagAndAdvancesTheDate) {
    test::TestMachine t(startingAt({1991, 12, 31, 23, 59, 59, 90}));
    ASSERT_EQ(pc::peekb(0x40, 0x70), 0);
    EXPECT_EQ(t.machine.tickCount(), pc::kTicksPerDay - 1) << "the day's last count";
    t.clock.advanceBy(99ms);
    // 99 ms is longer than a tick of about 55 ms, yet the count has not moved: it holds at the
    // day's last value until midnight itself.
    EXPECT_EQ(t.machine.tickCount(), pc::kTicksPerDay - 1);
    t.clock.advanceBy(2ms);
    EXPECT_EQ(t.machine.tickCount(), 0u);
    EXPECT_EQ(pc::peekl(0x40, 0x6C), 0u);
    EXPECT_EQ(pc::peekb(0x40, 0x70), 1) << "midnight flag";
    const pc::DosDate d = pc::dosGetDate();
    EXPECT_EQ(d.year, 1992);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.dayOfWeek, 3) << "1 January 1992 was a Wednesday";
}

TEST(TickCount, NextTickBeforeMidnightIsMidnight) {
    test::TestMachine t(startingAt({1991, 3, 1, 23, 59, 59, 95}));
    // Midnight cuts the tick short: 50 ms remain from 23:59:59.95, less than a full tick.
    EXPECT_EQ(t.machine.nextTick(), 50ms);
}

TEST(TickCount, ARepeatedReadWaitsForTheNextTick) {
    test::TestMachine t;
    const uint32_t first = pc::peekl(0x40, 0x6C);
    EXPECT_EQ(t.machine.now(), pc::Duration{0});
    const pc::Duration next = t.machine.nextTick();
    EXPECT_EQ(pc::peekl(0x40, 0x6C), first + 1);
    EXPECT_EQ(t.machine.now(), next);
    EXPECT_EQ(pc::peek(0x40, 0x6C), static_cast<uint16_t>(first + 2)) << "16-bit reads as well";
}

TEST(TickCount, AWaitLoopOnTheCountTakesMachineTimeNotSpins) {
    test::TestMachine t;
    const uint32_t start = pc::peekl(0x40, 0x6C);
    int reads = 0;
    while (pc::peekl(0x40, 0x6C) - start < 18) ++reads;
    // Each read in the loop waits one tick, so differences 1 to 17 are counted and the read that
    // gives 18 ends it. The first tick was already under way, so the time lies between 17 and 18
    // whole ticks.
    EXPECT_EQ(reads, 17);
    EXPECT_GT(t.machine.now(), 17 * 54ms);
    EXPECT_LT(t.machine.now(), 18 * 55ms);
}

// Every way a program reads the count is a polling point: a loop waiting for the next tick
// sleeps until it comes. On the virtual clock a read that did not wait would loop for ever.
TEST(TickCount, EveryWayOfReadingTheCountWaitsForTheNextTick) {
    const struct {
        const char* name;
        uint32_t (*read)();
    } kReads[] = {
        {"peekl", [] { return pc::peekl(0x40, 0x6C); }},
        {"peek", [] { return uint32_t{pc::peek(0x40, 0x6C)}; }},
        {"peekb of the low byte", [] { return uint32_t{pc::peekb(0x40, 0x6C)}; }},
        {"int 0x1A",
         [] {
             pc::REGS r{};
             pc::int86(0x1A, &r, &r);
             return uint32_t{r.x.cx} << 16 | r.x.dx;
         }},
    };
    for (const auto& way : kReads) {
        test::TestMachine t;
        const uint32_t start = way.read();
        const pc::Duration next = t.machine.nextTick();
        // The cap turns a read that fails to wait into a failed check, as the virtual clock would
        // otherwise stand still and the loop never end.
        int reads = 0;
        while (way.read() == start && reads < 1000) ++reads;
        EXPECT_EQ(reads, 0) << way.name << ": the second read is already the next tick";
        EXPECT_EQ(t.machine.now(), next) << way.name;
    }
}

TEST(TickCount, ReadingTheCountByteByByteDoesNotWaitBetweenItsBytes) {
    test::TestMachine t;
    uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count |= uint32_t{pc::peekb(0x40, static_cast<uint16_t>(0x6C + i))} << (8 * i);
    // A tick between the bytes would mix two counts: 0xFF taken from 0x00FF and 0x01 from 0x0100
    // would give 0x01FF.
    EXPECT_EQ(count, t.machine.tickCount());
    EXPECT_EQ(t.machine.now(), pc::Duration{0});
}

TEST(TickCount, TheSameTickThroughAnotherSegmentIsTheSamePollingPoint) {
    test::TestMachine t;
    const uint32_t first = pc::peekl(0x0000, 0x046C);
    // Both pairs name linear address 0x46C, as 0x40 * 16 + 0x6C, so this is a repeated read and
    // waits one tick.
    EXPECT_EQ(pc::peekl(0x0040, 0x006C), first + 1);
}

TEST(TimeOfDayBios, GivesTicksAndClearsTheMidnightFlag) {
    test::TestMachine t(startingAt({1991, 3, 1, 23, 59, 59, 95}));
    t.clock.advanceBy(1s);
    pc::REGS r{};
    r.h.ah = 0;
    pc::int86(0x1A, &r, &r);
    EXPECT_EQ(r.h.al, 1);
    EXPECT_EQ((uint32_t{r.x.cx} << 16) | r.x.dx, t.machine.tickCount());
    r.h.ah = 0;
    pc::int86(0x1A, &r, &r);
    // The first call reported the midnight that had passed and cleared the flag, so a program adds
    // a day only once.
    EXPECT_EQ(r.h.al, 0);
}

}  // namespace
