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

}  // namespace

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const std::optional<char32_t> c = decodeUtf8(text, at);
        if (!c) ++at;
        const std::string_view bytes = text.substr(start, at - start);
        if (!c || isControl(*c))
            appendEscaped(out, bytes);
        else if (*c == '\\')
            out += "\\\\";
        else
            out += bytes;
    }
    return out;
}

}  // namespace host
