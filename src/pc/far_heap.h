// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// farmalloc's memory: the conventional memory from segment 0x1000 up to video memory, handed
// out in paragraphs, zeroed.

#include <cstdint>

#include "pc/api/far_address.h"
#include "pc/machine_inside.h"
#include "pc/memory.h"

namespace pc {

class FarHeap {
  public:
    explicit FarHeap(Memory& memory) : memory_(memory) {}

    // A null address when `bytes` is 0, more than 64 KiB, or more than is left.
    FarAddress allocate(uint32_t bytes);
    // A bump allocator: only the newest block can be given back; the rest returns with the
    // machine.
    void release(FarAddress block);

  private:
    Memory& memory_;
    uint32_t nextSegment_ = 0x1000;  // the next free paragraph
    uint32_t lastSegment_ = 0;       // the newest block, which release can give back
};

}  // namespace pc
