// SPDX-License-Identifier: GPL-2.0-or-later
// What compiled C++ needs from its runtime: object creation with the new-handler, the exit list
// (atexit and the static destructors the compiler registers) and the program's end.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "dos/runtime.h"

namespace {

std::new_handler newHandler = nullptr;

struct ExitEntry {
    void (*function)(void*);
    void* argument;
};
constexpr int kExitEntries = 32;
ExitEntry exitList[kExitEntries];
int exitCount = 0;
int staticDestructors = 0;  // the entries registered before the program's main began
void (*finalWork)() = nullptr;

void callPlain(void* function) {
    reinterpret_cast<void (*)()>(function)();
}

void* allocate(std::size_t bytes) {
    for (;;) {
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        if (!newHandler) {  // no exceptions to throw: the end, as an unhandled bad_alloc
            pc::dosPuts("Out of memory");
            kvxDosExit(1);
        }
        newHandler();
    }
}

}  // namespace

std::new_handler std::set_new_handler(std::new_handler handler) noexcept {
    const std::new_handler old = newHandler;
    newHandler = handler;
    return old;
}

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

// What the library's containers throw, without exceptions: the end of the program.
namespace std {
[[noreturn]] void __throw_length_error(const char*) {
    pc::dosPuts("Out of memory");
    kvxDosExit(1);
}
[[noreturn]] void __throw_bad_alloc() {
    pc::dosPuts("Out of memory");
    kvxDosExit(1);
}
}  // namespace std

extern "C" {

void* __dso_handle = nullptr;

int __cxa_atexit(void (*function)(void*), void* argument, void*) {
    if (exitCount == kExitEntries) return -1;
    exitList[exitCount++] = {function, argument};
    return 0;
}

int atexit(void (*function)()) noexcept {
    return __cxa_atexit(callPlain, reinterpret_cast<void*>(function), nullptr);
}

void __cxa_pure_virtual() {
    kvxDosExit(1);
}

// The status goes back to DOS once the exit list (newest first), the final work and the
// static destructors have run; an exit from inside one of them ends at once. The final work
// sees the screen as the program left it, before any static object goes.
[[noreturn]] void kvxDosExit(int status) {
    static bool exiting = false;
    if (!exiting) {
        exiting = true;
        auto runDownTo = [](int mark) {
            while (exitCount > mark) {
                const ExitEntry entry = exitList[--exitCount];
                entry.function(entry.argument);
            }
        };
        runDownTo(staticDestructors);
        if (finalWork) finalWork();
        runDownTo(0);
    }
    pc::REGS r{};
    r.x.ax = static_cast<uint16_t>(0x4C00 | (status & 0xFF));
    for (;;) kvxInterrupt(0x21, &r);
}

}  // extern "C"

namespace dos {
void setFinalWork(void (*work)()) {
    finalWork = work;
    staticDestructors = exitCount;
}
}  // namespace dos
