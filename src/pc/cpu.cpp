// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/cpu.h"

namespace pc {
namespace {

constexpr uint32_t kAlwaysOne = 0x0002;             // bit 1
constexpr uint32_t kArithmeticAndControl = 0x0FD5;  // CF PF AF ZF SF TF IF DF OF
constexpr uint32_t kUpperNibble = 0xF000;           // IOPL, NT and bit 15
constexpr uint32_t kIoplAndNt = 0x7000;
constexpr uint32_t kAlignmentCheck = 0x40000;  // bit 18

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kHostIsX86 = true;
constexpr uint32_t kHostKept = 0x0700;  // TF IF DF: never taken from the program

// Loads `value` into the real flags register for the length of one asm block and reads back
// what the processor kept. The host's own flags are saved first and restored last, so no
// compiled code runs with the program's flags (not even with AC set).
uint32_t tryOnHost(uint32_t value) {
    uintptr_t result;
    const uintptr_t loaded = value & ~kHostKept;
#if defined(__x86_64__)
    asm volatile(
        "lea -128(%%rsp), %%rsp\n\t"  // step over the red zone
        "pushfq\n\t"
        "movq (%%rsp), %%rax\n\t"
        "andq $0x700, %%rax\n\t"
        "orq %[loaded], %%rax\n\t"
        "pushq %%rax\n\t"
        "popfq\n\t"
        "pushfq\n\t"
        "popq %[result]\n\t"
        "popfq\n\t"
        "lea 128(%%rsp), %%rsp\n\t"
        : [result] "=&r"(result)
        : [loaded] "r"(loaded)
        : "rax", "cc", "memory");
#else
    asm volatile(
        "pushfl\n\t"
        "movl (%%esp), %%eax\n\t"
        "andl $0x700, %%eax\n\t"
        "orl %[loaded], %%eax\n\t"
        "pushl %%eax\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %[result]\n\t"
        "popfl\n\t"
        : [result] "=&r"(result)
        : [loaded] "r"(loaded)
        : "eax", "cc", "memory");
#endif
    return static_cast<uint32_t>(result);
}
#else
constexpr bool kHostIsX86 = false;
uint32_t tryOnHost(uint32_t value) {
    return value;
}
#endif

bool onHost(CpuKind kind) {
    return kind == CpuKind::Host && kHostIsX86;
}

bool has32BitFlags(CpuKind kind) {
    return kind == CpuKind::Host || kind == CpuKind::I80386 || kind == CpuKind::I80486;
}

// What a modelled processor keeps of a value loaded into its flags.
uint32_t modelled(CpuKind kind, uint32_t value) {
    uint32_t kept = (value & kArithmeticAndControl) | kAlwaysOne;
    switch (kind) {
        case CpuKind::I8086:
        case CpuKind::I80186:
            return kept | kUpperNibble;  // bits 12-15 are wired to 1
        case CpuKind::I80286:
            return kept;  // real mode: bits 12-15 stay 0
        case CpuKind::I80386:
            return kept | (value & kIoplAndNt);
        case CpuKind::I80486:
        case CpuKind::Host:
            return kept | (value & (kIoplAndNt | kAlignmentCheck));
    }
    return kept;
}

}  // namespace

Cpu::Cpu(CpuKind kind) : kind_(kind), flags_(modelled(kind, 0x0202)) {}

uint16_t Cpu::readFlags16() {
    return static_cast<uint16_t>(readFlags32Unchecked());
}

void Cpu::writeFlags16(uint16_t value) {
    if (onHost(kind_)) {
        loaded_ = (loaded_ & 0xFFFF0000u) | value;
    } else {
        flags_ = modelled(kind_, (flags_ & 0xFFFF0000u) | value);
    }
}

uint32_t Cpu::readFlags32() {
    if (!has32BitFlags(kind_)) {
        ++invalidOpcodes_;
        return readFlags16();
    }
    return readFlags32Unchecked();
}

void Cpu::writeFlags32(uint32_t value) {
    if (!has32BitFlags(kind_)) {
        ++invalidOpcodes_;
        return;
    }
    if (onHost(kind_)) {
        loaded_ = value;
    } else {
        flags_ = modelled(kind_, value);
    }
}

uint32_t Cpu::readFlags32Unchecked() {
    return onHost(kind_) ? tryOnHost(loaded_) : flags_;
}

}  // namespace pc
