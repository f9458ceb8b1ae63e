// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/cpu.h"

#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

using pc::Cpu;
using pc::CpuKind;

// Checks which flag bits each processor model keeps, as programs do to tell the generations apart.
// Each case writes the flags through a Cpu and reads them back, in the 16-bit form and then the
// 32-bit form. Models without 32-bit forms count each attempt as an invalid opcode. Further tests
// cover the host's real register and the DOS calls that reach the machine's processor.
struct FlagsCase {
    CpuKind kind;
    uint16_t afterZero;   // what 16-bit flags loaded with 0 read back
    uint16_t afterF000;   // ... loaded with 0xF000
    bool has32;           // the 32-bit forms execute
    bool alignmentCheck;  // bit 18 can be set
};

std::string kindName(const ::testing::TestParamInfo<FlagsCase>& c) {
    // The names are indexed by the enum's value, so their order must follow CpuKind.
    static const char* const names[] = {"host", "i8086", "i80186", "i80286", "i80386", "i80486"};
    return names[static_cast<int>(c.param.kind)];
}

class ProcessorModels : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(ProcessorModels, KeepWhatTheirGenerationKeeps) {
    const FlagsCase& c = GetParam();
    Cpu cpu(c.kind);
    cpu.writeFlags16(0);
    EXPECT_EQ(cpu.readFlags16(), c.afterZero);
    cpu.writeFlags16(0xF000);
    EXPECT_EQ(cpu.readFlags16(), c.afterF000);
    cpu.writeFlags16(0xFFFF);
    EXPECT_EQ(cpu.readFlags16() & 0x002A, 0x0002) << "bit 1 always 1, bits 3 and 5 always 0";
    cpu.writeFlags32(0x00040000);
    const uint32_t back = cpu.readFlags32();
    if (c.has32) {
        EXPECT_EQ(cpu.invalidOpcodes(), 0);
        EXPECT_EQ((back & 0x40000) != 0, c.alignmentCheck);
    } else {
        // The 32-bit write and the 32-bit read count one each.
        EXPECT_EQ(cpu.invalidOpcodes(), 2);
        EXPECT_EQ(back, cpu.readFlags16()) << "no effect, the 16-bit flags";
        EXPECT_EQ(back & 0xFFFF0000u, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Generations, ProcessorModels,
                         ::testing::Values(FlagsCase{CpuKind::I8086, 0xF002, 0xF002, false, false},
                                           FlagsCase{CpuKind::I80186, 0xF002, 0xF002, false, false},
                                           FlagsCase{CpuKind::I80286, 0x0002, 0x0002, false, false},
                                           FlagsCase{CpuKind::I80386, 0x0002, 0x7002, true, false},
                                           FlagsCase{CpuKind::I80486, 0x0002, 0x7002, true, true}),
                         kindName);

TEST(ProcessorModels, ValuesWrittenAreRestored) {
    for (CpuKind kind : {CpuKind::I8086, CpuKind::I80286, CpuKind::I80386, CpuKind::I80486}) {
        Cpu cpu(kind);
        const uint16_t saved = cpu.readFlags16();
        cpu.writeFlags16(0x0ED5);
        // Bit 1 always reads as 1, so 0x0ED5 comes back as 0x0ED7. The top four bits are masked
        // out because they differ between models.
        EXPECT_EQ(cpu.readFlags16() & 0x0FFF, 0x0ED7);
        cpu.writeFlags16(saved);
        EXPECT_EQ(cpu.readFlags16(), saved);
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Reads the flags of the processor running the test through the stack, past the Cpu class, so the
// test can see whether the class left them changed.
uintptr_t realFlags() {
    uintptr_t f;
#if defined(__x86_64__)
    asm volatile("pushfq\n\tpopq %0" : "=r"(f));
#else
    asm volatile("pushfl\n\tpopl %0" : "=r"(f));
#endif
    return f;
}

TEST(HostProcessor, TriesTheRealRegisterAndLeavesTheHostAsItWas) {
    Cpu cpu(CpuKind::Host);
    const uintptr_t before = realFlags() & 0x40700;  // AC, TF, IF, DF
    cpu.writeFlags16(0);
    // An 8086 reads the top four bits as ones whatever was written, and an 80286 reads them as
    // zeros; failing both patterns means an 80386 or later.
    EXPECT_NE(cpu.readFlags16() & 0xF000, 0xF000) << "an x86-64 host is no 8086";
    cpu.writeFlags16(0xF000);
    EXPECT_NE(cpu.readFlags16() & 0xF000, 0) << "nor an 80286";
    cpu.writeFlags32(0x00040000);
    EXPECT_NE(cpu.readFlags32() & 0x40000, 0u) << "alignment check can be set";
    cpu.writeFlags32(0x00000400);  // direction flag: never handed to compiled code
    EXPECT_EQ(cpu.readFlags32() & 0x400, before & 0x400);
    EXPECT_EQ(realFlags() & 0x40700, before);
    EXPECT_EQ(cpu.invalidOpcodes(), 0);
}
#endif

TEST(ProcessorModels, TheDosApiUsesTheMachinesProcessor) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.cpu = CpuKind::I80286;
    test::TestMachine t(p);
    pc::writeFlags16(0xF000);
    // The global calls must reach the 80286 chosen in the profile: the top bits read 0, and the
    // one 32-bit read is counted on that machine's processor.
    EXPECT_EQ(pc::readFlags16() & 0xF000, 0);
    pc::readFlags32();
    EXPECT_EQ(t.machine.cpu().invalidOpcodes(), 1);
}

}  // namespace
