// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "host/headless/key_script.h"

namespace {

using Words = std::vector<uint16_t>;

// Checks how parseKeyScript turns a text of characters and {Name} keys into 16-bit key codes, with
// the scan code in the high byte and the character in the low byte, and how it reports a malformed
// text. One table pairs scripts with their keys, another pairs them with the position and message
// of the error. A script must give either keys or an error, which the last test also tries on
// random bytes.
struct GoodCase {
    const char* script;
    Words keys;
};

TEST(KeyScript, TypesCharactersAndNamedKeys) {
    // 'a' is scan code 0x1E with character 0x61, hence 0x1E61, while Alt+A keeps the scan code and
    // has no character: 0x1E00. A doubled opening brace types one brace, so "{{Enter}" gives seven
    // plain keys. A closing brace outside a name stands for itself, so "}}" types two.
    const GoodCase cases[] = {
        {"", {}},
        {"aZ 1!", {0x1E61, 0x2C5A, 0x3920, 0x0231, 0x0221}},
        {"{Enter}{Esc}{Tab}{Backspace}", {0x1C0D, 0x011B, 0x0F09, 0x0E08}},
        {"{Up}{Down}{Left}{Right}", {0x4800, 0x5000, 0x4B00, 0x4D00}},
        {"{Home}{End}{Ins}{Del}{PgUp}{PgDn}", {0x4700, 0x4F00, 0x5200, 0x5300, 0x4900, 0x5100}},
        {"{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}{F11}{F12}",
         {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x8500,
          0x8600}},
        {"{Alt+A}{Alt+z}{Alt+Q}{Alt+M}", {0x1E00, 0x2C00, 0x1000, 0x3200}},
        {"{enter}{ESC}{pgdn}", {0x1C0D, 0x011B, 0x5100}},  // names in any case
        // Code page 437 beyond ASCII: typed with Alt and the keypad, so no scan code.
        {"\xC3\xA9\xC3\xBC\xC3\x87\xE2\x95\x94\xE2\x98\xBA\xC2\xA0",
         {0x82, 0x81, 0x80, 0xC9, 0x01, 0xFF}},
        {"{{", {0x1A7B}},
        {"{{Enter}", {0x1A7B, 0x1245, 0x316E, 0x1474, 0x1265, 0x1372, 0x1B7D}},
        {"}", {0x1B7D}},
        {"a}}b", {0x1E61, 0x1B7D, 0x1B7D, 0x3062}},
        {"Bob{Tab}42{Enter}", {0x3042, 0x186F, 0x3062, 0x0F09, 0x0534, 0x0332, 0x1C0D}},
    };
    for (const GoodCase& c : cases) {
        const host::KeyScript script = host::parseKeyScript(c.script);
        EXPECT_TRUE(script.ok()) << c.script << ": " << script.describeError();
        EXPECT_EQ(script.keys, c.keys) << c.script;
    }
}

// The position counts from 1 and, for a bad or unclosed name, is that of its opening brace: "ab{}"
// gives 3.
struct BadCase {
    const char* script;
    size_t position;
    const char* error;
};

TEST(KeyScript, RefusesMalformedScriptsNamingThePosition) {
    const BadCase cases[] = {
        {"{Foo}", 1, "unknown key name {Foo}"},
        {"ab{}", 3, "unknown key name {}"},
        {"{F13}", 1, "unknown key name {F13}"},
        {"{F0}", 1, "unknown key name {F0}"},
        {"{Alt+1}", 1, "unknown key name {Alt+1}"},
        {"{Alt+}", 1, "unknown key name {Alt+}"},
        {"{Alt+AB}", 1, "unknown key name {Alt+AB}"},
        {" {Enter }", 2, "unknown key name {Enter }"},
        {"abc{Enter", 4, "unclosed brace"},
        {"{", 1, "unclosed brace"},
        {"x{Ent{Esc}", 2, "unclosed brace"},
        // Positions count characters, not bytes: é is two bytes.
        {"\xC3\xA9\xC3\xA9{Bad}", 3, "unknown key name {Bad}"},
        {"ab\x80", 3, "invalid UTF-8"},
        {"\xC3\xA9\xC3", 2, "invalid UTF-8"},
        {"\xC0\xAF", 1, "invalid UTF-8"},
        {"ok\xE2\x82\xAC", 3, "U+20AC (\xE2\x82\xAC) is not a character of code page 437"},
        {"a\nb", 2, "a line break is no key (write {Enter})"},
        {"\t", 1, "a tab character is no key (write {Tab})"},
        {"\x1B", 1, "an escape character is no key (write {Esc})"},
        {"a\x01", 2, "control character U+0001 is no key"},
        // Control characters in a message are shown escaped, never sent to the terminal.
        {"{\x1b[31mRed\x07}", 1, "unknown key name {\\e[31mRed\\x07}"},
        {"{a\nb\tc\rd\x7f}", 1, "unknown key name {a\\nb\\tc\\rd\\x7F}"},
        {"{\xC2\x9B"
         "2J}",
         1, "unknown key name {\\u009B2J}"},
        {"x\xC2\x9B", 2, "control character U+009B is no key"},
    };
    for (const BadCase& c : cases) {
        const host::KeyScript script = host::parseKeyScript(c.script);
        EXPECT_FALSE(script.ok()) << c.script;
        EXPECT_EQ(script.errorPosition, c.position) << c.script;
        EXPECT_EQ(script.error, c.error) << c.script;
        // One error discards the whole script, including the good keys before it.
        EXPECT_TRUE(script.keys.empty()) << c.script;
    }
}

TEST(KeyScript, DescribesTheErrorWithItsPosition) {
    EXPECT_EQ(host::parseKeyScript("ab{Nope}").describeError(),
              "character 3: unknown key name {Nope}");
}

TEST(KeyScript, ShortensAVeryLongName) {
    const host::KeyScript script = host::parseKeyScript("{" + std::string(100, 'x') + "}");
    // 24 characters of the name are kept, followed by three dots.
    EXPECT_EQ(script.error, "unknown key name {" + std::string(24, 'x') + "...}");
}

TEST(KeyScript, AnyByteStringIsEitherKeysOrAnErrorInsideTheScript) {
    // A fixed seed gives the same byte strings on every run, so a failure can be repeated.
    std::mt19937 random(437);
    // Braces, letters of key names and pieces of UTF-8 sequences make near-valid scripts likely.
    // This is a list of characters, not a string literal, so sizeof counts 17 entries with no
    // terminator added.
    const char alphabet[] = {'{',    '}',    'a',    'E',    'n',  't',  'r', '+', '\x80',
                             '\xC3', '\xA9', '\xE2', '\x95', '\0', '\n', 'F', '1'};
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) bytes += alphabet[random() % sizeof alphabet];
        const host::KeyScript script = host::parseKeyScript(bytes);
        if (script.ok()) {
            // A character takes at least one byte and a named key several, so there can't be more
            // keys than bytes.
            EXPECT_LE(script.keys.size(), bytes.size());
        } else {
            EXPECT_TRUE(script.keys.empty());
            EXPECT_GE(script.errorPosition, 1u);
            // An empty script has no position from 1 to 0, so it must parse without error.
            EXPECT_LE(script.errorPosition, bytes.size());
        }
    }
}

}  // namespace
