// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/terminal_text.h"

#include <cstdio>

#include "host/common/utf8.h"

namespace host {
namespace {

void appendEscaped(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        static constexpr std::string_view kNamed = "\aa\bb\tt\nn\vv\ff\rr";
        const size_t named = kNamed.find(c);
        if (c != '\0' && named != std::string_view::npos && named % 2 == 0) {
            out += '\\';
            out += kNamed[named + 1];
            continue;
        }
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
        out += octal;
    }
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Calls `each` with the bytes of every character of `text` and whether it is to be escaped (a
// control character, or a byte that is not UTF-8).
template <typename Each>
void forEachCharacter(std::string_view text, Each each) {
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const std::optional<char32_t> c = decodeUtf8(text, at);
        if (!c) ++at;
        each(text.substr(start, at - start), !c || isControl(*c));
    }
}

}  // namespace

std::string terminalText(std::string_view text) {
    bool escapes = false;
    forEachCharacter(text, [&](std::string_view, bool escaped) { escapes = escapes || escaped; });
    if (!escapes) return std::string(text);
    // With escapes, the text's own backslashes are doubled: its \ and n never read as a line feed.
    std::string out;
    out.reserve(text.size() + 16);
    forEachCharacter(text, [&out](std::string_view bytes, bool escaped) {
        if (escaped)
            appendEscaped(out, bytes);
        else if (bytes == "\\")
            out += "\\\\";
        else
            out += bytes;
    });
    return out;
}

}  // namespace host
