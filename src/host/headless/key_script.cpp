// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/key_script.h"

#include <cstdio>

#include "host/common/cp437.h"
#include "host/common/key_names.h"
#include "host/common/pc_keys.h"
#include "host/common/utf8.h"

namespace host {
namespace {

// Turns a key script into BIOS key words in two passes: the UTF-8 is decoded whole, then each
// character is mapped through code page 437 and each braced name through the key-name lookup. The
// first error ends the parse and leaves a message and a character position counted from 1, with no
// keys. The helpers word those messages and keep control characters visible in them.
std::string codePoint(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A character of the script as a message shows it: a control character escaped, so that an
// error message never moves the cursor, changes colours or rings the bell of the terminal.
void appendShown(std::string& out, char32_t c) {
    if (!isControl(c)) return appendUtf8(out, c);
    char text[8];
    switch (c) {
        case U'\x1B':
            out += "\\e";
            return;
        case U'\n':
            out += "\\n";
            return;
        case U'\r':
            out += "\\r";
            return;
        case U'\t':
            out += "\\t";
            return;
        default:
            std::snprintf(text, sizeof text, c < 0x80 ? "\\x%02X" : "\\u%04X",
                          static_cast<unsigned>(c));
            out += text;
    }
}

std::string quoteName(std::u32string_view name) {
    // Counts script characters before escaping, so the text shown can be longer.
    constexpr size_t kShown = 24;
    std::string shown = "{";
    for (char32_t c : name.substr(0, kShown)) appendShown(shown, c);
    shown += name.size() > kShown ? "...}" : "}";
    return shown;
}

std::string noSuchCharacter(char32_t c) {
    switch (c) {
        case U'\n':
        case U'\r':
            return "a line break is no key (write {Enter})";
        case U'\t':
            return "a tab character is no key (write {Tab})";
        case U'\x1B':
            return "an escape character is no key (write {Esc})";
        default:
            break;
    }
    // The character itself is not put in the message, only its code, since printing it could act
    // on the terminal.
    if (isControl(c)) return "control character " + codePoint(c) + " is no key";
    std::string what = codePoint(c) + " (";
    appendUtf8(what, c);
    return what + ") is not a character of code page 437";
}

}  // namespace

std::string KeyScript::describeError() const {
    return "character " + std::to_string(errorPosition) + ": " + error;
}

KeyScript parseKeyScript(std::string_view utf8) {
    KeyScript script;
    // Clearing the keys keeps a failed script from handing over the part parsed before the error.
    auto fail = [&](size_t position, std::string why) {
        script.keys.clear();
        script.error = std::move(why);
        script.errorPosition = position;
        return script;
    };

    // Decode first so that every position below counts characters.
    std::u32string text;
    for (size_t pos = 0; pos < utf8.size();) {
        auto c = decodeUtf8(utf8, pos);
        // The characters decoded so far give the place: after "ab" the bad one is character 3.
        if (!c) return fail(text.size() + 1, "invalid UTF-8");
        text += *c;
    }

    for (size_t i = 0; i < text.size(); ++i) {
        const size_t position = i + 1;
        if (text[i] == U'{') {
            // A doubled brace types one '{', and the extra step skips the second.
            if (i + 1 < text.size() && text[i + 1] == U'{') {
                script.keys.push_back(keys::forCharacter('{'));
                ++i;
                continue;
            }
            // Searching for either brace makes "{Up{Down}" an unclosed brace at its first
            // character, not an odd name.
            const size_t close = text.find_first_of(U"{}", i + 1);
            if (close == std::u32string::npos || text[close] != U'}') {
                return fail(position, "unclosed brace");
            }
            const std::u32string_view name(text.data() + i + 1, close - i - 1);
            const uint16_t word = keys::forName(name);
            // Zero is the lookup's answer for no such key, so an empty "{}" also ends here.
            if (word == 0) return fail(position, "unknown key name " + quoteName(name));
            script.keys.push_back(word);
            // The loop's own increment then steps past the closing brace.
            i = close;
            continue;
        }
        // A '}' outside a name arrives here and is typed as an ordinary character.
        const auto code = unicodeToCp437(text[i]);
        if (!code) return fail(position, noSuchCharacter(text[i]));
        script.keys.push_back(keys::forCharacter(*code));
    }
    return script;
}

}  // namespace host
