// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The palette mode's further terminal palette entries (16 to 255): one for each mix of two text
// colours that the frames show (the half-height view's shaded cells), kept for the whole run,
// so that a fade changes the entries' colours and never the cells that use them.

#include <optional>
#include <vector>

#include "host/terminal/colour.h"

namespace host {

class MixedEntries {
  public:
    static constexpr int kFirst = 16, kLast = 255;

    // The entry of `mix` (a TermColour::Kind::Mix), given one now while there is room; nothing
    // once every entry is taken.
    std::optional<int> entryFor(TermColour mix);
    // The entry `mix` was given; nothing when it has none.
    std::optional<int> entryOf(TermColour mix) const;

  private:
    std::vector<uint8_t> entries_ = std::vector<uint8_t>(1 << 16);  // by mix; 0: none yet
    int next_ = kFirst;
};

}  // namespace host
