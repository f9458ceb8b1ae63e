// SPDX-License-Identifier: GPL-2.0-or-later
// A PC whose conventional memory cannot hold the font buffer: the run ends at its start with
// the program's out-of-memory message and status 1, before the report, the fades or a mode set.

#include <gtest/gtest.h>

#include "app/program.h"
#include "pc/run_stopped.h"
#include "support/test_machine.h"

namespace {

constexpr uint32_t kFarMemory = 0xA0000 - 0x10000;  // the emulated PC's, from segment 0x1000

// Takes the far memory, all of it but `left` bytes.
void leaveFarMemory(uint32_t left) {
    for (uint32_t taken = 0; taken < kFarMemory - left;) {
        const uint32_t bytes = std::min<uint32_t>(0x10000, kFarMemory - left - taken);
        ASSERT_FALSE(pc::farmalloc(bytes).isNull());
        taken += bytes;
    }
}

struct MemoryCase {
    uint32_t farBytesLeft;
    bool enough;
};

class ShortOfMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(ShortOfMemory, TheRunEndsAtItsStartUnlessTheFontBufferFits) {
    test::TestMachine t;
    leaveFarMemory(GetParam().farBytesLeft);
    resetProgramState();
    t.type("xx");
    t.press({test::kEsc});
    t.machine.recordInterrupts = true;
    t.machine.recordPorts = true;
    int status = 0;
    try {
        runProgram();
    } catch (const pc::ProgramExit& exit) {
        status = exit.exitStatus();
    }
    if (GetParam().enough) {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(t.textAt(3, 1, 25), "KVX Application Generator");
        return;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(t.textAt(1, 1, 36), "Could not allocate requested memory ");
    EXPECT_EQ(t.textAt(1, 2, 20), std::string(20, ' ')) << "nothing of the report";
    EXPECT_EQ(t.host.keys.size(), 3u) << "no key was read";
    for (const pc::InterruptCall& call : t.machine.interrupts) {
        const bool videoQuery = call.number == 0x10 && call.in.x.ax == 0x1A00;
        EXPECT_TRUE(videoQuery || call.number != 0x10)
            << "video BIOS call AX=" << std::hex << call.in.x.ax;
    }
    for (const pc::PortAccess& access : t.machine.ports)
        EXPECT_FALSE(access.write && (access.port == 0x3C8 || access.port == 0x3C9))
            << "the colour table was written";
    EXPECT_EQ(t.machine.vga().videoMode, 3);
    EXPECT_EQ(t.machine.vga().rows, 25);
}

// The font buffer is 255 glyphs of 16 bytes: 4,080 bytes, 255 paragraphs.
INSTANTIATE_TEST_SUITE_P(FarMemoryLeft, ShortOfMemory,
                         ::testing::Values(MemoryCase{4080, true}, MemoryCase{4064, false},
                                           MemoryCase{0, false}),
                         [](const ::testing::TestParamInfo<MemoryCase>& c) {
                             return std::to_string(c.param.farBytesLeft) + "Bytes";
                         });

}  // namespace
