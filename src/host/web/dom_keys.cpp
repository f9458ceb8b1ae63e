// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/dom_keys.h"

#include <array>
#include <utility>

#include "host/common/cp437.h"
#include "host/common/key_names.h"
#include "host/common/pc_keys.h"
#include "host/common/utf8.h"

namespace host {
namespace {

// The browser's names for the keys without a character, and the key scripts' names for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kNamedKeys = {{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
}};

// One character, as a key with a character names it; 0 for anything else.
char32_t singleCharacter(std::string_view key) {
    size_t pos = 0;
    const auto c = decodeUtf8(key, pos);
    return c && pos == key.size() ? *c : 0;
}

}  // namespace

uint16_t pcKeyForDomEvent(const DomKeyEvent& event) {
    if (event.meta) return 0;
    // AltGr arrives as Ctrl with Alt on some systems: its characters are typed text.
    const bool altGraph = event.ctrl && event.alt;
    if (const char32_t c = singleCharacter(event.key); c >= 0x20) {
        if ((event.ctrl || event.alt) && !altGraph) return 0;
        const auto code = unicodeToCp437(c);
        return code ? keys::forCharacter(*code) : 0;
    }
    if (event.ctrl || event.alt) return 0;
    if (event.key == "Tab" && event.shift) return keys::kShiftTab;
    for (const auto& [dom, name] : kNamedKeys) {
        if (event.key == dom) return keys::forName(name);
    }
    return 0;
}

uint8_t biosKeyboardFlags(const DomKeyEvent& event) {
    constexpr uint8_t kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
    return static_cast<uint8_t>((event.shift ? kLeftShift : 0) | (event.ctrl ? kCtrl : 0) |
                                (event.alt ? kAlt : 0));
}

}  // namespace host
