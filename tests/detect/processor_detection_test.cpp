// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/processor_detection.h"

#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

// Checks that detectProcessor() maps each simulated CPU, and the host's own, to its generation
// number and leaves the processor flags as it found them. The flags matter because telling the
// generations apart involves changing flag bits, so each test reads them before and after the
// call.
struct ProcessorCase {
    pc::CpuKind kind;
    int16_t expected;
};

class ProcessorDetection : public testing::TestWithParam<ProcessorCase> {};

TEST_P(ProcessorDetection, ReportsTheGenerationAndRestoresTheFlags) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.cpu = GetParam().kind;
    test::TestMachine tm(profile);
    pc::writeFlags16(0x0603);  // the caller's carry, interrupt-enable and direction flags
    // Read back rather than compared with 0x0603, since a processor can force some bits: an 8086
    // shows the top four as ones.
    const uint16_t before = pc::readFlags16();

    EXPECT_EQ(detectProcessor(), GetParam().expected);
    EXPECT_EQ(pc::readFlags16(), before);
    // The 32-bit test runs only on processors that have the instructions.
    EXPECT_EQ(tm.machine.cpu().invalidOpcodes(), 0);
}

// An 80186 is reported as 86, the same as an 8086.
INSTANTIATE_TEST_SUITE_P(EveryGeneration, ProcessorDetection,
                         testing::Values(ProcessorCase{pc::CpuKind::I8086, 86},
                                         ProcessorCase{pc::CpuKind::I80186, 86},
                                         ProcessorCase{pc::CpuKind::I80286, 286},
                                         ProcessorCase{pc::CpuKind::I80386, 386},
                                         ProcessorCase{pc::CpuKind::I80486, 486}));

TEST(ProcessorDetectionOnHost, AModernProcessorCountsAsA486) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.cpu = pc::CpuKind::Host;
    test::TestMachine tm(profile);
    // All 32 bits are compared here, because the alignment-check flag that separates a 486 from a
    // 386 is bit 18, out of reach of a 16-bit read.
    const uint32_t before = pc::readFlags32();
    EXPECT_EQ(detectProcessor(), 486);
    EXPECT_EQ(pc::readFlags32(), before);
}

}  // namespace
