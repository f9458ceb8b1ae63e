// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/dom_keys.h"

#include <gtest/gtest.h>

#include "host/common/pc_keys.h"

namespace host {
namespace {

// The event is filled by position: the key's text, then Shift, Ctrl, Alt and Meta, those left out
// being false. {"w", false, false, false, true} is Meta+W, so reordering DomKeyEvent's fields
// would change what the rows test.
struct Case {
    const char* what;
    DomKeyEvent event;
    uint16_t pcKey;  // 0: left to the browser
};

// Ctrl and Alt held together stand for AltGr, so "@" with both is typed, while either one alone
// leaves the key to the browser. Length counts in characters, not bytes: é is two bytes of UTF-8
// and becomes character 0x82, but "ab", also two bytes, gives 0.
TEST(DomKeys, ThePageTakesWhatTheProgramReadsAndLeavesTheBrowserItsShortcuts) {
    const Case cases[] = {
        {"a letter", {"a"}, keys::forCharacter('a')},
        {"a capital", {"A", true}, keys::forCharacter('A')},
        {"a space", {" "}, keys::forCharacter(' ')},
        {"a digit", {"7"}, keys::forCharacter('7')},
        {"a brace", {"{"}, keys::forCharacter('{')},
        {"a letter code page 437 has", {"\xC3\xA9"}, keys::forCharacter(0x82)},  // é
        {"AltGr's character", {"@", false, true, true}, keys::forCharacter('@')},
        {"Enter", {"Enter"}, keys::kEnter},
        {"Escape", {"Escape"}, keys::kEsc},
        {"Tab", {"Tab"}, keys::kTab},
        {"Shift+Tab", {"Tab", true}, keys::kShiftTab},
        {"Backspace", {"Backspace"}, keys::kBackspace},
        {"an arrow", {"ArrowUp"}, keys::kUp},
        {"Delete", {"Delete"}, keys::kDel},
        {"Insert", {"Insert"}, keys::kIns},
        {"Page Down", {"PageDown"}, keys::kPgDn},
        {"Home", {"Home"}, keys::kHome},
        {"End", {"End"}, keys::kEnd},
        // The browser's own.
        {"Ctrl+R", {"r", false, true}, 0},
        {"Ctrl+V", {"v", false, true}, 0},
        {"Ctrl+Shift+I", {"I", true, true}, 0},
        {"Meta+W", {"w", false, false, false, true}, 0},
        {"Alt+F", {"f", false, false, true}, 0},
        {"Alt+Left", {"ArrowLeft", false, false, true}, 0},
        {"Ctrl+Tab", {"Tab", false, true}, 0},
        {"F5", {"F5"}, 0},
        {"F12", {"F12"}, 0},
        {"a lone Shift", {"Shift", true}, 0},
        {"a dead key", {"Dead"}, 0},
        {"a character code page 437 lacks", {"\xE2\x82\xAC"}, 0},  // €
        {"two characters", {"ab"}, 0},
        {"nothing", {""}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pcKeyForDomEvent(c.event), c.pcKey) << c.what;
    }
}

// Each held modifier adds its own bit: 0x02 + 0x04 + 0x08 = 0x0E. The BIOS has 0x01 for the right
// Shift and 0x02 for the left; the event carries a single Shift flag, which counts as the left.
TEST(DomKeys, HeldModifiersAreTheBiosKeyboardFlags) {
    EXPECT_EQ(biosKeyboardFlags({"a"}), 0x00);
    EXPECT_EQ(biosKeyboardFlags({"Shift", true}), 0x02);
    EXPECT_EQ(biosKeyboardFlags({"Control", false, true}), 0x04);
    EXPECT_EQ(biosKeyboardFlags({"Alt", false, false, true}), 0x08);
    EXPECT_EQ(biosKeyboardFlags({"x", true, true, true, true}), 0x0E);  // Meta has no flag
}

}  // namespace
}  // namespace host
