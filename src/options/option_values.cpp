// SPDX-License-Identifier: GPL-2.0-or-later
#include "options/option_values.h"

#include <algorithm>
#include <charconv>

namespace options {

// Turns option text into a number, or into a form fit for a one-line message.
std::optional<int> parseDecimal(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    // from_chars would accept "-5" and stop quietly after the 12 of "12a".
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string shown(std::string_view value) {
    constexpr size_t kLongest = 40;
    std::string text(value.substr(0, kLongest));
    // The cast keeps bytes from 0x80 up, as in UTF-8, from counting as negative.
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return value.size() > kLongest ? text + "..." : text;
}

}  // namespace options
