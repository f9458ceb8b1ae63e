// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_input.h"

namespace host {

void TerminalInput::feed(std::string_view bytes, pc::Duration now) {
    decoder_.feed(bytes, now, decoded_, &pasted_);
    queueDecoded();
}

void TerminalInput::expire(pc::Duration now) {
    decoder_.expire(now, decoded_);
    queueDecoded();
}

// Both lists are emptied after each hand-over, so index i means the same key in both; expire()
// passes no pasted marks, and the resize fills those in as false.
void TerminalInput::queueDecoded() {
    pasted_.resize(decoded_.size(), false);  // what the Esc timeout resolves is typed
    for (size_t i = 0; i < decoded_.size(); ++i)
        queue_.push(decoded_[i], pasted_[i] ? Arrival::Pasted : Arrival::Typed);
    decoded_.clear();
    pasted_.clear();
}

}  // namespace host
