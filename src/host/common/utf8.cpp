// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/utf8.h"

#include <cstdint>

namespace host {

// Converts between UTF-8 and code points. The whole-text decoder repeats the single-character one,
// which moves the position only on success, and gives up at the first invalid sequence.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto lead = static_cast<uint8_t>(text[pos]);
    size_t length;
    char32_t c;
    // The lowest value that needs this length; anything below it is an overlong form.
    char32_t smallest;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;  // a continuation byte or 0xF8-0xFF
    }
    // The position is below the size here, so the subtraction cannot wrap.
    if (text.size() - pos < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        c = c << 6 | (next & 0x3F);
    }
    // C0 AF decodes to 0x2F, below 0x80, and is refused here.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += length;
    return c;
}

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    size_t pos = 0;
    while (pos < text.size()) {
        auto c = decodeUtf8(text, pos);
        if (!c) return std::nullopt;
        out += *c;
    }
    return out;
}

}  // namespace host
