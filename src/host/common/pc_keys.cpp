// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/pc_keys.h"

#include <string_view>

namespace host::keys {
namespace {

// The US keyboard's rows with their first scan codes; shifted characters share their key's.
struct KeyRow {
    // Scan code of the first character in both strings; the rest count up from it by index.
    uint8_t firstScanCode;
    // A character and its shifted form must sit at the same index.
    std::string_view plain, shifted;
};
constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};
constexpr uint8_t kSpaceScanCode = 0x39;

uint8_t scanCodeOf(char c) {
    if (c == ' ') return kSpaceScanCode;
    for (const KeyRow& row : kRows) {
        for (std::string_view keys : {row.plain, row.shifted}) {
            const auto at = keys.find(c);
            // For 'd' the index is 2 in the row that starts at 0x1E, giving 0x20.
            if (at != std::string_view::npos) return static_cast<uint8_t>(row.firstScanCode + at);
        }
    }
    return 0;
}

}  // namespace

uint16_t altLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return 0;
    // The low byte stays 0, which marks an extended key: 'x' gives 0x2D00.
    return static_cast<uint16_t>(scanCodeOf(letter) << 8);
}

uint16_t forCharacter(uint8_t code) {
    const uint8_t scanCode = code < 0x80 ? scanCodeOf(static_cast<char>(code)) : 0;
    // 'A' gives 0x1E41. A control code is in no row, so 0x0D gives 0x000D, not kEnter.
    return static_cast<uint16_t>(scanCode << 8 | code);
}

}  // namespace host::keys
