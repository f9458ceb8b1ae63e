// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_input.h"

namespace host {

void TerminalInput::feed(std::string_view bytes, pc::Duration now) {
    decoder_.feed(bytes, now, decoded_);
    queueDecoded();
}

void TerminalInput::expire(pc::Duration now) {
    decoder_.expire(now, decoded_);
    queueDecoded();
}

void TerminalInput::queueDecoded() {
    for (uint16_t key : decoded_) queue_.push(key);
    decoded_.clear();
}

}  // namespace host
