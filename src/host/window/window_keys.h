// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys pressed in the window as the PC gets them. The keys without a character come from key
// presses, named as key scripts name them ({Enter}, {F1}, {Alt+X}); characters come from the
// window's text input (so the desktop's keyboard layout and compose keys apply), through the
// shared keysForText. The Shift, Ctrl and Alt state becomes the BIOS keyboard flags.

#include <SDL.h>

#include <cstdint>

namespace host {

struct WindowKey {
    enum class Action { None, Key, Interrupt, ToggleFullscreen };
    Action action = Action::None;
    uint16_t pcKey = 0;  // for Action::Key
    friend bool operator==(WindowKey, WindowKey) = default;
};

// A key press; Action::None when it types nothing of its own (a character comes as text).
WindowKey keyPressed(SDL_Keycode key, uint16_t modifiers);

// True when text input is to be ignored: with Ctrl or Alt held a key means its key press.
bool textSuppressed(uint16_t modifiers);

// The keyboard flags at 0040:0017 for the modifiers held and the lock keys on.
uint8_t biosKeyboardFlags(uint16_t modifiers);

}  // namespace host
