// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text that a test writes by hand as UTF-8 with line feeds, as DOS writes it to a text file:
// code page 437 ("─" 0xC4, "·" 0xFA, ...) with CR LF.

#include <string>
#include <string_view>

#include "host/common/cp437.h"
#include "host/common/utf8.h"

namespace test {

inline std::string dosText(std::string_view utf8) {
    std::string out;
    const std::u32string text = host::decodeUtf8(utf8).value();
    for (char32_t c : text) {
        if (c == U'\n')
            out += "\r\n";
        else
            out += static_cast<char>(host::unicodeToCp437(c).value());
    }
    return out;
}

}  // namespace test
