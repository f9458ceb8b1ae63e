// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key scripts: the keys a headless run types, written as text. Each character types itself
// (its code page 437 code); {Enter}, {Esc}, {Tab}, {Backspace}, {Up}, {Down}, {Left}, {Right},
// {Home}, {End}, {Ins}, {Del}, {PgUp}, {PgDn}, {F1} to {F12} and {Alt+LETTER} are those keys
// (names in any case); {{ is a literal {. A } on its own types itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct KeyScript {
    std::vector<uint16_t> keys;  // BIOS key words, in order
    // Empty when the script is well formed; else what is wrong, at `errorPosition`
    // (1-based, counted in characters).
    std::string error;
    size_t errorPosition = 0;

    bool ok() const { return error.empty(); }
    // "character 5: unknown key name {Foo}"
    std::string describeError() const;
};

KeyScript parseKeyScript(std::string_view utf8);

}  // namespace host
