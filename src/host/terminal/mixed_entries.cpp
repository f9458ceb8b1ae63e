// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/mixed_entries.h"

namespace host {

// Gives each mix, keyed by its low 16 bits, the next unused entry at its first request.
std::optional<int> MixedEntries::entryFor(TermColour mix) {
    uint8_t& entry = entries_[mix.value & 0xFFFF];
    // Once next_ passes kLast, a new mix keeps 0.
    if (entry == 0 && next_ <= kLast) entry = static_cast<uint8_t>(next_++);
    return entryOf(mix);
}

std::optional<int> MixedEntries::entryOf(TermColour mix) const {
    const uint8_t entry = entries_[mix.value & 0xFFFF];
    if (entry == 0) return std::nullopt;
    return entry;
}

}  // namespace host
