// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/background_buffer.h"

#include <cstdlib>

namespace ui {

// Takes the memory from malloc, so it must go back through freeBackgroundBuffer;
// backgroundAllocationsFail forces the null of a real shortage.
uint8_t* allocateBackgroundBuffer(std::size_t bytes) {
    if (backgroundAllocationsFail) return nullptr;
    return static_cast<uint8_t*>(std::malloc(bytes));
}

void freeBackgroundBuffer(uint8_t* buffer) {
    std::free(buffer);
}

}  // namespace ui
