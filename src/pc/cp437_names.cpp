// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/cp437_names.h"

#include "pc/code_page_437.h"

namespace pc {
namespace {}  // namespace

// Converts a zero-terminated name byte by byte, so the separator is swapped before the character
// lookup; an empty name gives an empty string.
std::string cp437NameToUtf8(const char* name437) {
    std::string out;
    for (const char* p = name437; *p; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        appendUtf8(out, code == '\\' ? U'/' : cp437ToUnicode(code));
    }
    return out;
}

}  // namespace pc
