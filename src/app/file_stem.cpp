// SPDX-License-Identifier: GPL-2.0-or-later
#include <cstdio>
#include <cstring>

#include "app/application_file.h"

namespace {

constexpr int kStemCapacity = 20;  // the handle field holds 20 characters
constexpr int kStemInName = 4;     // keeps the name part within eight characters

// Only the ASCII letters and digits: code page 437's upper half does not count.
bool isLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A character a DOS file name can hold, so no handle can move the file out of the current
// directory or spoil its name.
bool fitsFileName(unsigned char c) {
    return c >= 0x20 && !std::strchr("\"*+,./:;<=>?[\\]|", c);
}

}  // namespace

int makeFileStem(const char* handle, char* stem) {
    int length = 0;
    unsigned char previous = 0;
    for (const char* p = handle; *p && length < kStemCapacity; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const bool startsWord = p == handle || !isLetterOrDigit(previous);
        if (c != ' ' && startsWord && fitsFileName(c)) stem[length++] = static_cast<char>(c);
        previous = c;
    }
    stem[length] = '\0';
    return length;
}

void makeFileName(const char* handle, char* name) {
    char stem[kStemCapacity + 1];
    const int length = makeFileStem(handle, stem);
    if (length == 0) {
        std::strcpy(name, "what-kvx.app");
    } else {
        // The first four characters at most: a longer stem would push the name past eight.
        std::snprintf(name, 13, "%.*s-kvx.app", kStemInName, stem);
    }
    // Only a to z change: the CP437 letters of the stem stay as typed.
    for (char* p = name; *p; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
}
