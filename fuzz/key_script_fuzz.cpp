// SPDX-License-Identifier: GPL-2.0-or-later
// The key-script parser on any text: no crash; a script it accepts types only keys a PC
// keyboard has, at most one a character; one it refuses says where, inside the text.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/headless/key_script.h"
#include "pc_key_range.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const host::KeyScript script = host::parseKeyScript(text);
    if (script.ok()) {
        if (script.keys.size() > size) std::abort();
        for (uint16_t key : script.keys) {
            if (!fuzz::isPcKey(key)) std::abort();
        }
        if (script.errorPosition != 0) std::abort();
    } else {
        if (!script.keys.empty()) std::abort();
        if (script.errorPosition < 1 || script.errorPosition > size + 1) std::abort();
        if (script.describeError().empty()) std::abort();
    }
    return 0;
}
