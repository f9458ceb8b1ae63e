// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/far_heap.h"

namespace pc {
namespace {

// Hands out blocks upward from nextSegment_, with lastSegment_ remembering the newest so that
// release can step back over it.
constexpr uint32_t kHeapEnd = 0xA000;  // video memory starts here

}  // namespace

FarAddress FarHeap::allocate(uint32_t bytes) {
    if (bytes == 0 || bytes > 0x10000) return {};
    // Rounded up to whole paragraphs: 17 bytes take 2.
    const uint32_t paragraphs = (bytes + 15) / 16;
    if (nextSegment_ + paragraphs > kHeapEnd) return {};
    const uint32_t segment = nextSegment_;
    lastSegment_ = segment;
    nextSegment_ += paragraphs;
    for (uint32_t i = 0; i < paragraphs * 16; ++i) memory_.write8(segment * 16 + i, 0);
    return {static_cast<uint16_t>(segment), 0};
}

void FarHeap::release(FarAddress block) {
    if (!block.isNull() && block.offset == 0 && block.segment == lastSegment_ &&
        lastSegment_ != 0) {
        nextSegment_ = lastSegment_;
        // Only one step back is possible: further releases do nothing until allocate hands out
        // another block.
        lastSegment_ = 0;
    }
}

}  // namespace pc
