// SPDX-License-Identifier: GPL-2.0-or-later
// The .COM's read of the BIOS tick count (src/dos/steady_read.h) with the timer interrupt
// landing between any two of its byte reads, at the counts where a tick carries into a higher
// byte and at midnight, where the BIOS puts the count back to 0.

#include "dos/steady_read.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kTicksPerDay = 0x1800B0;

// The four bytes at 0040:006C; the timer interrupt comes just before byte read number `tickAt`.
struct TickCount {
    uint32_t count;
    int tickAt;
    int reads = 0;

    uint8_t readByte(int i) {
        if (reads++ == tickAt) count = count + 1 == kTicksPerDay ? 0 : count + 1;
        return static_cast<uint8_t>(count >> (8 * i));
    }
};

TEST(SteadyRead, ATickBetweenTheBytesGivesTheCountBeforeOrAfterIt) {
    for (uint32_t before : {0x000000FFu, 0x0000FFFFu, 0x00FFFFFFu, 0x0012FFFFu, kTicksPerDay - 1}) {
        const uint32_t after = before + 1 == kTicksPerDay ? 0 : before + 1;
        for (int tickAt = 0; tickAt < 12; ++tickAt) {
            SCOPED_TRACE(testing::Message() << std::hex << "count 0x" << before
                                            << ", tick before read " << std::dec << tickAt);
            TickCount ticks{before, tickAt};
            const uint32_t read = dos::readSteadyLong([&](int i) { return ticks.readByte(i); });
            EXPECT_TRUE(read == before || read == after) << std::hex << "read 0x" << read;
            // A tick during the first pass is never missed: the second pass sees it whole.
            if (tickAt < 4) {
                EXPECT_EQ(read, after);
            }
        }
    }
}

TEST(SteadyRead, ASteadyCountIsReadInTwoPasses) {
    TickCount ticks{0x00012345u, -1};
    EXPECT_EQ(dos::readSteadyLong([&](int i) { return ticks.readByte(i); }), 0x00012345u);
    EXPECT_EQ(ticks.reads, 8);
}

}  // namespace
