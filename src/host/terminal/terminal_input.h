// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's keys on their way to the PC: bytes decoded into keys, and the keys put into
// the host's type-ahead queue, from which they enter the PC's 15-key buffer as it has room, so
// a paste or a fast typist loses nothing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/common/type_ahead.h"
#include "host/terminal/key_decoder.h"

namespace host {

class TerminalInput {
  public:
    explicit TerminalInput(TypeAheadQueue& queue,
                           pc::Duration escTimeout = KeyDecoder::kDefaultEscTimeout)
        : decoder_(escTimeout), queue_(queue) {}

    // Bytes read from the terminal at `now`.
    void feed(std::string_view bytes, pc::Duration now);
    // What the Esc timeout has resolved by `now`.
    void expire(pc::Duration now);
    // When expire() next has something to do.
    std::optional<pc::Duration> deadline() const { return decoder_.deadline(); }
    void setDialect(KeyDialect dialect) { decoder_.setDialect(dialect); }

  private:
    void queueDecoded();

    KeyDecoder decoder_;
    TypeAheadQueue& queue_;
    std::vector<uint16_t> decoded_;
    std::vector<bool> pasted_;  // for each decoded key: whether it came in a bracketed paste
};

}  // namespace host
