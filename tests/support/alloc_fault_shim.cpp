// SPDX-License-Identifier: GPL-2.0-or-later
// Out of memory on purpose, for the real binary under LD_PRELOAD: with KVX_FAULT_ALLOC_OVER
// set to a number, malloc (and so operator new) or calloc of that many bytes or more fails. Not for
// a sanitizer build, whose runtime must keep its own allocator.

#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {

// glibc's own: dlsym itself may allocate.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);

static bool refused(size_t size) {
    const char* over = std::getenv("KVX_FAULT_ALLOC_OVER");
    if (!over || size < std::strtoull(over, nullptr, 10)) return false;
    errno = ENOMEM;
    return true;
}

void* malloc(size_t size) {
    return refused(size) ? nullptr : __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    // An overflowing product is refused as the largest size.
    const size_t bytes = size != 0 && count > static_cast<size_t>(-1) / size
                             ? static_cast<size_t>(-1)
                             : count * size;
    return refused(bytes) ? nullptr : __libc_calloc(count, size);
}

}  // extern "C"
