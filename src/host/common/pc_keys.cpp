#include "host/common/pc_keys.h"

namespace host::keys {
namespace {

// The US keyboard's rows with their first scan codes; shifted characters share their key's.
struct KeyRow {
    uint8_t firstScanCode;
    std::string_view plain, shifted;
};
constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};
constexpr uint8_t kSpaceScanCode = 0x39;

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

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

uint8_t scanCodeOf(char c) {
    if (c == ' ') return kSpaceScanCode;
    for (const KeyRow& row : kRows) {
        for (std::string_view keys : {row.plain, row.shifted}) {
            const auto at = keys.find(c);
            if (at != std::string_view::npos) return static_cast<uint8_t>(row.firstScanCode + at);
        }
    }
    return 0;
}

}  // namespace

uint16_t altLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return 0;
    return static_cast<uint16_t>(scanCodeOf(letter) << 8);
}

uint16_t named(std::string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        if (sameIgnoringCase(name, key.name)) return key.word;
    }
    constexpr std::string_view kAlt = "Alt+";
    if (name.size() == kAlt.size() + 1 && sameIgnoringCase(name.substr(0, kAlt.size()), kAlt))
        return altLetter(name.back());
    return 0;
}

uint16_t forCharacter(uint8_t code) {
    const uint8_t scanCode = code < 0x80 ? scanCodeOf(static_cast<char>(code)) : 0;
    return static_cast<uint16_t>(scanCode << 8 | code);
}

}  // namespace host::keys
