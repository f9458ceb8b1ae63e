// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/cp437.h"

#include <gtest/gtest.h>

#include <set>

#include "host/common/utf8.h"

namespace {

// Checks the conversions between code page 437 and Unicode, and between Unicode and UTF-8, against
// values written out by hand. Codes go through cp437ToUnicode and the characters back through
// unicodeToCp437, which returns an empty optional for a character the page lacks. The two
// directions are not exact inverses, so the cases where they differ have a test of their own.
TEST(Cp437, RoundTripsEveryCodeThatHasItsOwnCharacter) {
    std::set<char32_t> seen;
    // Code 0 is left out because it maps to a space, as 0x20 does, and the second insert would
    // fail.
    for (int code = 1; code < 256; ++code) {
        const char32_t c = host::cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_TRUE(seen.insert(c).second) << "code " << code << " shares its character";
        EXPECT_EQ(host::unicodeToCp437(c), code) << "code " << code;
    }
}

TEST(Cp437, ShowsTheGraphicFormsOfTheControlCodes) {
    const std::u32string controls =
        U"\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B"
        U"\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F"
        U"\u2194\u25B2\u25BC";
    // An assertion that stops the test, since the loop below indexes up to controls[30].
    ASSERT_EQ(controls.size(), 31u);
    for (int code = 1; code < 0x20; ++code) {
        EXPECT_EQ(host::cp437ToUnicode(static_cast<uint8_t>(code)), controls[code - 1]) << code;
    }
    EXPECT_EQ(host::cp437ToUnicode(0x7F), U'\u2302');
}

TEST(Cp437, MapsTheUpperHalfAsThePcDrawsIt) {
    struct Case {
        uint8_t code;
        char32_t c;
    };
    const Case cases[] = {
        {0x80, U'Ç'}, {0x81, U'ü'}, {0x82, U'é'}, {0x8E, U'Ä'}, {0x9E, U'₧'}, {0x9F, U'ƒ'},
        {0xA9, U'⌐'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'},
        {0xDB, U'█'}, {0xDF, U'▀'}, {0xE0, U'α'}, {0xE1, U'ß'}, {0xE6, U'µ'}, {0xEA, U'Ω'},
        {0xF9, U'∙'}, {0xFA, U'·'}, {0xFE, U'■'}, {0x41, U'A'}, {0x7E, U'~'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::cp437ToUnicode(c.code), c.c) << int{c.code};
        EXPECT_EQ(host::unicodeToCp437(c.c), c.code) << int{c.code};
    }
}

TEST(Cp437, BlanksAndCharactersItLacks) {
    EXPECT_EQ(host::cp437ToUnicode(0x00), U' ');
    EXPECT_EQ(host::cp437ToUnicode(0xFF), U'\u00A0');
    EXPECT_EQ(host::unicodeToCp437(U' '), 0x20);       // a space is 0x20, never 0x00
    EXPECT_EQ(host::unicodeToCp437(U'\u03B2'), 0xE1);  // β typed for ß
    // U+007F has no code although byte 0x7F does: that byte stands for U+2302.
    for (char32_t c : {U'\0', U'\n', U'\x1B', U'\x7F', U'€', U'ő', U'\U0001F600'}) {
        EXPECT_FALSE(host::unicodeToCp437(c).has_value()) << static_cast<uint32_t>(c);
    }
}

TEST(Utf8, EncodesAndDecodesEveryLength) {
    // One character each of 1, 2, 3 and 4 bytes, so 10 bytes in all.
    const std::u32string text = U"A\u00E9\u2502\U0001F600";
    const std::string bytes = host::encodeUtf8(text);
    EXPECT_EQ(bytes, "A\xC3\xA9\xE2\x94\x82\xF0\x9F\x98\x80");
    EXPECT_EQ(host::decodeUtf8(bytes), text);
}

TEST(Utf8, RefusesInvalidSequences) {
    const char* invalid[] = {
        "\x80",              // stray continuation
        "\xC3",              // truncated
        "\xE2\x94",          // truncated
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong
        "\xED\xA0\x80",      // surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xFF",
        "\xC3\x41",  // continuation missing
    };
    for (const char* s : invalid) {
        size_t pos = 0;
        EXPECT_FALSE(host::decodeUtf8(s, pos).has_value()) << s;
        // A refused sequence leaves the position where it was, so the caller decides how far to
        // skip.
        EXPECT_EQ(pos, 0u);
        EXPECT_FALSE(host::decodeUtf8(std::string_view(s)).has_value());
    }
    std::string out;
    // A surrogate has no UTF-8 form, so U+FFFD, the replacement character, is appended in its
    // place.
    host::appendUtf8(out, 0xD800);
    EXPECT_EQ(out, "\xEF\xBF\xBD");
}

}  // namespace
