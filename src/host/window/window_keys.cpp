// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_keys.h"

#include <array>
#include <string>
#include <utility>

#include "host/common/key_names.h"
#include "host/common/pc_keys.h"

namespace host {
namespace {

// Turns SDL key presses and modifier bits into the PC's key codes and keyboard flags. keyPressed
// settles the window's own shortcuts first, then letters with Alt or Ctrl, then the keys in the
// table, whose codes come from keys::forName. Other keys give an empty result, and textSuppressed
// tells the caller when the text event is to be ignored.
struct NamedKey {
    SDL_Keycode key;
    const char* name;  // as a key script writes it
};

constexpr std::array kNamedKeys = {
    NamedKey{SDLK_RETURN, "Enter"},
    NamedKey{SDLK_KP_ENTER, "Enter"},
    NamedKey{SDLK_ESCAPE, "Esc"},
    NamedKey{SDLK_TAB, "Tab"},
    NamedKey{SDLK_BACKSPACE, "Backspace"},
    NamedKey{SDLK_UP, "Up"},
    NamedKey{SDLK_DOWN, "Down"},
    NamedKey{SDLK_LEFT, "Left"},
    NamedKey{SDLK_RIGHT, "Right"},
    NamedKey{SDLK_HOME, "Home"},
    NamedKey{SDLK_END, "End"},
    NamedKey{SDLK_INSERT, "Ins"},
    NamedKey{SDLK_DELETE, "Del"},
    NamedKey{SDLK_PAGEUP, "PgUp"},
    NamedKey{SDLK_PAGEDOWN, "PgDn"},
    NamedKey{SDLK_F1, "F1"},
    NamedKey{SDLK_F2, "F2"},
    NamedKey{SDLK_F3, "F3"},
    NamedKey{SDLK_F4, "F4"},
    NamedKey{SDLK_F5, "F5"},
    NamedKey{SDLK_F6, "F6"},
    NamedKey{SDLK_F7, "F7"},
    NamedKey{SDLK_F8, "F8"},
    NamedKey{SDLK_F9, "F9"},
    NamedKey{SDLK_F10, "F10"},
    NamedKey{SDLK_F11, "F11"},
    NamedKey{SDLK_F12, "F12"},
};

WindowKey typed(uint16_t pcKey) {
    // A code of zero counts as no key, so a name without a code types nothing.
    return pcKey ? WindowKey{WindowKey::Action::Key, pcKey} : WindowKey{};
}

}  // namespace

bool textSuppressed(uint16_t modifiers) {
    return (modifiers & (KMOD_CTRL | KMOD_ALT)) != 0;
}

WindowKey keyPressed(SDL_Keycode key, uint16_t modifiers) {
    const bool ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT;
    const bool shift = modifiers & KMOD_SHIFT;
    // Must come before the table, which ignores Alt and would type a plain Enter.
    if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
        return {WindowKey::Action::ToggleFullscreen, 0};
    const bool letter = key >= SDLK_a && key <= SDLK_z;
    // Tested ahead of the letter cases, or Ctrl+C would be typed as character 3.
    if (ctrl && key == SDLK_c) return {WindowKey::Action::Interrupt, 0};
    if (letter && alt) {
        const std::string name = std::string("Alt+") + static_cast<char>(key);
        return typed(keys::forName(name));
    }
    // Ctrl with a letter types its control character on the letter's key, as on the PC.
    if (letter && ctrl) {
        const char upper = static_cast<char>(key - SDLK_a + 'A');
        // The low five bits of the capital are its control character: 'A', 0x41, gives 1 and 'Z',
        // 0x5A, gives 26.
        return typed(static_cast<uint16_t>(keys::altLetter(upper) | (upper & 0x1F)));
    }
    // The table does not look at Shift and would answer with plain Tab.
    if (key == SDLK_TAB && shift) return typed(keys::kShiftTab);
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return typed(keys::forName(std::string_view(named.name)));
    }
    return {};
}

uint8_t biosKeyboardFlags(uint16_t modifiers) {
    constexpr std::array<std::pair<uint16_t, uint8_t>, 7> kBits = {{
        {KMOD_RSHIFT, 0x01},
        {KMOD_LSHIFT, 0x02},
        {KMOD_CTRL, 0x04},
        {KMOD_ALT, 0x08},
        {KMOD_SCROLL, 0x10},
        {KMOD_NUM, 0x20},
        {KMOD_CAPS, 0x40},
    }};
    uint8_t flags = 0;
    // KMOD_CTRL and KMOD_ALT each cover the left and right key, so either one sets the bit. Left
    // Shift with Caps Lock gives 0x02 | 0x40, or 0x42.
    for (const auto& [modifier, bit] : kBits) {
        if (modifiers & modifier) flags |= bit;
    }
    return flags;
}

}  // namespace host
