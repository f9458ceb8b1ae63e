// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A key press in the page, as the browser's KeyboardEvent names it, as the PC key it types.
// The page takes only the keys the program reads: characters and the editing and moving keys.
// Everything with Ctrl or Meta, the function keys and lone modifiers stay the browser's, so
// its own shortcuts (reload, new tab, copy, paste, developer tools) keep working.

#include <cstdint>
#include <string_view>

namespace host {

struct DomKeyEvent {
    std::string_view key;  // KeyboardEvent.key: "a", "Enter", "ArrowUp", "é"
    bool shift = false, ctrl = false, alt = false, meta = false;
};

// The BIOS key word the press types; 0 when the page leaves the key to the browser.
uint16_t pcKeyForDomEvent(const DomKeyEvent& event);

// The BIOS keyboard flags (0040:0017) for the modifiers a key event says are held: Shift as
// the left one, Ctrl, Alt. The program holds typed keys back while Alt is down, as on the PC.
uint8_t biosKeyboardFlags(const DomKeyEvent& event);

}  // namespace host
