// SPDX-License-Identifier: GPL-2.0-or-later
// Out of memory on purpose, for the real binary under LD_PRELOAD: with KVX_FAULT_ALLOC_OVER
// set to a number, malloc (and so operator new) of that many bytes or more fails. Not for a
// sanitizer build, whose runtime must keep its own allocator.

#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {

void* __libc_malloc(size_t size);  // glibc's own: dlsym itself may allocate

void* malloc(size_t size) {
    const char* over = std::getenv("KVX_FAULT_ALLOC_OVER");
    if (over && size >= std::strtoull(over, nullptr, 10)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}

}  // extern "C"
