// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// UTF-8, the host side's text encoding.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "pc/code_page_437.h"

namespace host {

using pc::appendUtf8;
std::string encodeUtf8(std::u32string_view text);

// Decodes the character that starts at `pos` and moves `pos` past it. Nothing (and `pos`
// unchanged) for an invalid sequence: a stray continuation byte, a truncated sequence, an
// overlong form, a surrogate or a value above U+10FFFF.
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& pos);

// The whole text decoded; nothing when any part of it is invalid.
std::optional<std::u32string> decodeUtf8(std::string_view text);

}  // namespace host
