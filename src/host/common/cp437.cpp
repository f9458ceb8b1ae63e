// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "pc/code_page_437.h"

namespace host {
namespace {

// Characters people type for the Greek and mathematical glyphs of the upper half.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {0x03B2, 0xE1},  // β drawn as ß
    {0x03BC, 0xE6},  // μ (Greek) as µ (micro sign)
    {0x2126, 0xEA},  // Ω ohm sign
    {0x2211, 0xE4},  // ∑ n-ary summation
    {0x2205, 0xED},  // ∅ empty set
    {0x2208, 0xEE},  // ∈ element of
};

struct ReverseTable {
    std::array<std::pair<char32_t, uint8_t>, 255 + std::size(kAliases)> entries{};
    ReverseTable() {
        size_t n = 0;
        // 0x00 shows as a blank but a typed space is 0x20, so 0x00 has no way in.
        for (int code = 1; code < 256; ++code) {
            entries[n++] = {pc::cp437ToUnicode(static_cast<uint8_t>(code)),
                            static_cast<uint8_t>(code)};
        }
        for (auto alias : kAliases) entries[n++] = alias;
        std::sort(entries.begin(), entries.end());
    }
};

}  // namespace

std::optional<uint8_t> unicodeToCp437(char32_t c) {
    static const ReverseTable table;
    auto it = std::lower_bound(table.entries.begin(), table.entries.end(),
                               std::pair<char32_t, uint8_t>{c, 0});
    if (it == table.entries.end() || it->first != c) return std::nullopt;
    return it->second;
}

}  // namespace host
