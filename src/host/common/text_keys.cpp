// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/text_keys.h"

#include "host/common/cp437.h"
#include "host/common/pc_keys.h"
#include "host/common/utf8.h"

namespace host {

std::vector<uint16_t> keysForText(std::string_view utf8) {
    std::vector<uint16_t> keys;
    size_t pos = 0;
    char32_t previous = 0;
    while (pos < utf8.size()) {
        const auto c = decodeUtf8(utf8, pos);
        if (!c) {
            ++pos;  // a broken sequence types nothing
            previous = 0;
            continue;
        }
        if (*c == U'\n' && previous == U'\r') {
            // the LF of a CR LF: its CR was the Enter
        } else if (*c == U'\r' || *c == U'\n') {
            keys.push_back(keys::kEnter);
        } else if (*c == U'\t') {
            keys.push_back(keys::kTab);
        } else if (*c >= 0x20) {
            if (const auto code = unicodeToCp437(*c)) keys.push_back(keys::forCharacter(*code));
        }
        previous = *c;
    }
    return keys;
}

}  // namespace host
