// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's keys on their way to the PC: bytes decoded into keys, the keys held in the
// shared type-ahead queue, and moved into the PC's 15-key buffer as it has room, so a paste or
// a fast typist loses nothing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/common/type_ahead.h"
#include "host/terminal/key_decoder.h"

namespace host {

class TerminalInput {
  public:
    explicit TerminalInput(pc::Duration escTimeout = KeyDecoder::kDefaultEscTimeout,
                           size_t capacity = TypeAheadQueue::kDefaultCapacity)
        : decoder_(escTimeout), queue_(capacity) {}

    // Bytes read from the terminal at `now`.
    void feed(std::string_view bytes, pc::Duration now);
    // What the Esc timeout has resolved by `now`.
    void expire(pc::Duration now);
    // When expire() next has something to do.
    std::optional<pc::Duration> deadline() const { return decoder_.deadline(); }

    // Moves waiting keys into the PC's buffer while it has room; returns how many went in.
    size_t deliver(pc::Keyboard& keyboard) { return queue_.deliver(keyboard); }
    // True once for each paste cut at the queue's bound: the host rings one bell.
    bool takeOverflowBell() { return queue_.takeOverflowBell(); }

    bool keysWaiting() const { return !queue_.empty(); }
    const TypeAheadQueue& queue() const { return queue_; }

  private:
    void queueDecoded();

    KeyDecoder decoder_;
    TypeAheadQueue queue_;
    std::vector<uint16_t> decoded_;
};

}  // namespace host
