// SPDX-License-Identifier: GPL-2.0-or-later
// The C library's string and memory functions the program and the compiler call.

#include <cstddef>

extern "C" {

// Works through memory and text one byte at a time, with no state of its own. The memory functions
// take a count, which may be 0, while the text functions run to a zero byte, so their input must
// be terminated unless a count bounds them. Overlapping blocks are for memmove, which picks its
// direction.
void* memcpy(void* destination, const void* source, size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    while (count--) *to++ = *from++;
    return destination;
}

void* memmove(void* destination, const void* source, size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    // A forward copy is right when the destination lies lower, since each source byte is read
    // before it is overwritten. Otherwise the copy runs from the top: moving 3 bytes from offset 0
    // to 1 takes bytes 2, 1, 0, so none is lost.
    if (to < from) {
        while (count--) *to++ = *from++;
    } else {
        while (count--) to[count] = from[count];
    }
    return destination;
}

void* memset(void* destination, int value, size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    while (count--) *to++ = static_cast<unsigned char>(value);
    return destination;
}

int memcmp(const void* a, const void* b, size_t count) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (; count--; ++x, ++y)
        if (*x != *y) return *x - *y;
    return 0;
}

void* memchr(const void* bytes, int c, size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (; count--; ++p)
        if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char*>(p);
    return nullptr;
}

size_t strlen(const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

size_t strnlen(const char* text, size_t most) {
    size_t n = 0;
    while (n < most && text[n]) ++n;
    return n;
}

char* strcpy(char* destination, const char* source) {
    char* to = destination;
    while ((*to++ = *source++)) {
    }
    return destination;
}

// Copies at most `count` characters and pads with zeros; no terminator when the source is long.
char* strncpy(char* destination, const char* source, size_t count) {
    size_t i = 0;
    for (; i < count && source[i]; ++i) destination[i] = source[i];
    // Goes on where the copy stopped: "ab" with a count of 5 gives two letters and three zeros.
    for (; i < count; ++i) destination[i] = 0;
    return destination;
}

char* strcat(char* destination, const char* source) {
    strcpy(destination + strlen(destination), source);
    return destination;
}

char* strchr(const char* text, int c) {
    for (;; ++text) {
        // Tested before the end of the text, so a search for 0 finds the terminator itself.
        if (*text == static_cast<char>(c)) return const_cast<char*>(text);
        if (!*text) return nullptr;
    }
}

int strcmp(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    // Compared as unsigned, so 0xE9 sorts after 'z' (233 - 122 = 111) even where char is signed.
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

int strncmp(const char* a, const char* b, size_t count) {
    for (; count; --count, ++a, ++b) {
        if (*a != *b) return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
        // Both texts end here, equal so far; reading on would pass their terminators.
        if (!*a) return 0;
    }
    return 0;
}

}  // extern "C"
