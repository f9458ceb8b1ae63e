// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The flags register as PUSHF/POPF see it: the host processor's own on an x86 host, or a model
// of one generation.

#include <cstdint>

#include "pc/machine_inside.h"
#include "pc/profile.h"

namespace pc {

class Cpu {
  public:
    explicit Cpu(CpuKind kind);

    uint16_t readFlags16();
    void writeFlags16(uint16_t value);
    // 32-bit forms. On an 8086, 80186 or 80286 they are invalid opcodes: nothing happens,
    // the read gives the 16-bit flags, and invalidOpcodes() counts them.
    uint32_t readFlags32();
    void writeFlags32(uint32_t value);

    CpuKind kind() const { return kind_; }
    int invalidOpcodes() const { return invalidOpcodes_; }

  private:
    uint32_t readFlags32Unchecked();

    CpuKind kind_;
    uint32_t flags_ = 0x0202;   // the modelled register (IF set, bit 1 always 1)
    uint32_t loaded_ = 0x0202;  // host: the value last loaded, tried on the real register
    int invalidOpcodes_ = 0;
};

}  // namespace pc
