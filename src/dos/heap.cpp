// SPDX-License-Identifier: GPL-2.0-or-later
// malloc and free over the memory between the program's data and its stack: a first-fit list
// of blocks in address order, neighbours merged when freed, so a long run does not fragment.

#include <cstddef>
#include <cstdint>

#include "dos/runtime.h"

extern "C" char __heap_start[];

namespace {

struct Block {
    uint16_t size;  // bytes of the whole block, this header included
    uint16_t free;
    Block* next;  // the next block in address order, nullptr at the end
};
constexpr uint16_t kHeader = (sizeof(Block) + 3) & ~3u;

Block* first = nullptr;
size_t inUse = 0, mostInUse = 0;

void start() {
    const auto begin = reinterpret_cast<uintptr_t>(__heap_start);
    first = reinterpret_cast<Block*>(begin);
    first->size = static_cast<uint16_t>(dos::kHeapEnd - begin);
    first->free = 1;
    first->next = nullptr;
}

}  // namespace

extern "C" void* malloc(size_t bytes) {
    if (!first) start();
    if (bytes == 0 || bytes > 0xF000) return nullptr;
    const auto need = static_cast<uint16_t>((bytes + kHeader + 3) & ~3u);
    for (Block* b = first; b; b = b->next) {
        if (!b->free || b->size < need) continue;
        if (b->size - need >= kHeader + 16) {  // split off the rest
            auto* rest = reinterpret_cast<Block*>(reinterpret_cast<char*>(b) + need);
            rest->size = static_cast<uint16_t>(b->size - need);
            rest->free = 1;
            rest->next = b->next;
            b->size = need;
            b->next = rest;
        }
        b->free = 0;
        inUse += b->size;
        if (inUse > mostInUse) mostInUse = inUse;
        return reinterpret_cast<char*>(b) + kHeader;
    }
    return nullptr;
}

extern "C" void free(void* pointer) {
    if (!pointer) return;
    auto* block = reinterpret_cast<Block*>(static_cast<char*>(pointer) - kHeader);
    block->free = 1;
    inUse -= block->size;
    for (Block* b = first; b; b = b->next) {  // merge every run of free neighbours
        while (b->free && b->next && b->next->free) {
            b->size = static_cast<uint16_t>(b->size + b->next->size);
            b->next = b->next->next;
        }
    }
}

namespace dos {

size_t heapHighWater() {
    return mostInUse;
}

}  // namespace dos
