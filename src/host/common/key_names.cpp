// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/key_names.h"

#include <algorithm>
#include <string>

#include "host/common/pc_keys.h"

namespace host::keys {
namespace {

// Turns a key's written name into its BIOS key word by searching a fixed table without regard to
// ASCII case, then trying the pattern Alt+letter. The narrow overload widens its bytes and calls
// the wide one, so both follow the same rules.
struct NamedKey {
    std::string_view name;
    uint16_t word;
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kEnter},
    {"Esc", kEsc},
    {"Tab", kTab},
    {"Backspace", kBackspace},
    {"Up", kUp},
    {"Down", kDown},
    {"Left", kLeft},
    {"Right", kRight},
    {"Home", kHome},
    {"End", kEnd},
    {"Ins", kIns},
    {"Del", kDel},
    {"PgUp", kPgUp},
    {"PgDn", kPgDn},
    {"F1", functionKey(1)},
    {"F2", functionKey(2)},
    {"F3", functionKey(3)},
    {"F4", functionKey(4)},
    {"F5", functionKey(5)},
    {"F6", functionKey(6)},
    {"F7", functionKey(7)},
    {"F8", functionKey(8)},
    {"F9", functionKey(9)},
    {"F10", functionKey(10)},
    {"F11", functionKey(11)},
    {"F12", functionKey(12)},
};

bool sameIgnoringCase(std::u32string_view a, std::string_view b) {
    auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char32_t x, char y) {
               // Where char is signed, a byte above 0x7F would widen to a huge char32_t without
               // this cast.
               return lower(x) == lower(static_cast<unsigned char>(y));
           });
}

}  // namespace

uint16_t forName(std::u32string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        if (sameIgnoringCase(name, key.name)) return key.word;
    }
    constexpr std::string_view kAlt = "Alt+";
    // Exactly one character may follow the prefix, so "Alt+" alone fails. The 0x80 bound comes
    // before the narrowing below, which would otherwise turn U+0141 into 0x41, an A.
    if (name.size() == kAlt.size() + 1 && sameIgnoringCase(name.substr(0, kAlt.size()), kAlt) &&
        name.back() < 0x80) {
        return altLetter(static_cast<char>(name.back()));
    }
    return 0;
}

uint16_t forName(std::string_view name) {
    return forName(std::u32string(name.begin(), name.end()));
}

}  // namespace host::keys
