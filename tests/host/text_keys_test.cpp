// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/text_keys.h"

#include <gtest/gtest.h>

#include "host/common/pc_keys.h"

namespace host {
namespace {

using Keys = std::vector<uint16_t>;

// Checks how text turns into BIOS key words: each case's bytes go through keysForText and the
// result must equal a list built with typed, enter and tab. Since typed maps one byte to one key
// by forCharacter, it suits plain ASCII expectations.
Keys typed(std::string_view ascii) {
    Keys keys;
    for (char c : ascii) keys.push_back(keys::forCharacter(static_cast<uint8_t>(c)));
    return keys;
}

Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// CR LF gives one Enter but LF CR gives two, so the four bytes of the blank lines case split as
// LF, CR LF, CR and give three. Literals are split before b because a hex escape would swallow it.
TEST(TextKeys, TypesWhatAKeyboardCouldHaveTyped) {
    const Keys enter{keys::kEnter}, tab{keys::kTab};
    const struct {
        const char* what;
        std::string_view text;
        Keys keys;
    } cases[] = {
        {"nothing", "", {}},
        {"a word", "Blue Lynx", typed("Blue Lynx")},
        {"letters on their keys", "aA ", Keys{0x1E61, 0x1E41, 0x3920}},
        {"LF lines", "a\nb\n", typed("a") + enter + typed("b") + enter},
        {"CR LF lines", "a\r\nb\r\n", typed("a") + enter + typed("b") + enter},
        {"CR lines", "a\rb", typed("a") + enter + typed("b")},
        {"blank lines", "\n\r\n\r", enter + enter + enter},
        {"a tab", "a\tb", typed("a") + tab + typed("b")},
        {"a character code page 437 has", "\xC3\xA9", Keys{keys::forCharacter(0x82)}},
        {"one it lacks",
         "a\xE2\x82\xAC"
         "b",
         typed("ab")},
        {"control characters",
         "a\x01\x1B"
         "b",
         typed("ab")},
        {"a broken sequence",
         "a\xC3"
         "b",
         typed("ab")},
    };
    for (const auto& c : cases) EXPECT_EQ(keysForText(c.text), c.keys) << c.what;
}

}  // namespace
}  // namespace host
