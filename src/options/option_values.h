// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading option values, and showing a value in an error message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace options {

// A decimal number of 1 to `maxDigits` digits, the whole text.
std::optional<int> parseDecimal(std::string_view text, size_t maxDigits);

// A value as the one-line error message shows it: control characters as '?', long values cut.
std::string shown(std::string_view value);

}  // namespace options
