// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/application_file_text.h"

#include "host/common/cp437.h"
#include "host/common/utf8.h"

namespace host {

std::string applicationFileText(std::string_view cp437Bytes) {
    std::string text;
    text.reserve(cp437Bytes.size() * 2);
    for (size_t i = 0; i < cp437Bytes.size(); ++i) {
        const auto code = static_cast<uint8_t>(cp437Bytes[i]);
        // Only a CR directly before an LF is dropped, so "A\r\nB" gives "A\nB"; a lone CR, even as
        // the last byte, goes on to cellCharacter() like other bytes.
        if (code == '\r' && i + 1 < cp437Bytes.size() && cp437Bytes[i + 1] == '\n') continue;
        if (code == '\n') {
            text += '\n';
        } else {
            appendUtf8(text, cellCharacter(code));
        }
    }
    return text;
}

}  // namespace host
