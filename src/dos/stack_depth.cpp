// SPDX-License-Identifier: GPL-2.0-or-later
// The stack's deepest use: its free part is painted before the program runs; the lowest
// byte no longer painted marks how deep it went.

#include "dos/runtime.h"

namespace dos {
namespace {
constexpr uint8_t kPaint = 0xA5;
constexpr uintptr_t kSpared = 64;  // below the painting routine's own frame
}  // namespace

void paintStack() {
    uintptr_t sp;
    asm volatile("movl %%esp, %0" : "=r"(sp));
    for (uintptr_t at = kHeapEnd; at < sp - kSpared; ++at)
        *reinterpret_cast<volatile uint8_t*>(at) = kPaint;
}

size_t stackHighWater() {
    uintptr_t at = kHeapEnd;
    while (at < kStackTop && *reinterpret_cast<volatile uint8_t*>(at) == kPaint) ++at;
    return kStackTop - at;
}

}  // namespace dos
