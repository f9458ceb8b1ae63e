// SPDX-License-Identifier: GPL-2.0-or-later
// One-character edits in place, for the input fields.

#include <cstring>

#include "ui/primitives.h"

// Removes the character before the 0-based cursor `position`. A position outside 1 to the
// string's length would copy from before the string or past its end, so it changes nothing.
char* deleteCharAt(char* s, int position) {
    const auto length = static_cast<int>(std::strlen(s));
    if (position < 1 || position > length) return s;
    std::memmove(s + position - 1, s + position, static_cast<std::size_t>(length - position) + 1);
    return s;
}

// Inserts `c` at index `position`. The tail is kept in an 82-byte buffer: a tail longer than 81
// characters is cut there rather than written past the buffer. A position beyond the string's
// end changes nothing.
char* insertCharAt(char* s, int position, char c) {
    const auto length = static_cast<int>(std::strlen(s));
    if (position < 0 || position > length) return s;
    char tail[82];
    std::strncpy(tail, s + position, sizeof tail - 1);
    tail[sizeof tail - 1] = '\0';
    s[position] = c;
    s[position + 1] = '\0';
    std::strcat(s, tail);
    return s;
}
