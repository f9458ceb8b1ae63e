// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/type_ahead.h"

#include "pc/keyboard.h"

namespace host {

bool TypeAheadQueue::push(uint16_t key) {
    if (keys_.size() >= capacity_) {
        ++dropped_;
        if (!overflowing_) bellDue_ = true;
        overflowing_ = true;
        return false;
    }
    keys_.push_back(key);
    return true;
}

bool TypeAheadQueue::takeOverflowBell() {
    const bool due = bellDue_;
    bellDue_ = false;
    return due;
}

size_t TypeAheadQueue::deliver(pc::Keyboard& keyboard, size_t limit) {
    size_t moved = 0;
    while (moved < limit && !keys_.empty() && keyboard.hasRoom()) {
        keyboard.push(keys_.front());
        keys_.pop_front();
        ++moved;
    }
    delivered_ += moved;
    if (keys_.empty()) overflowing_ = false;
    return moved;
}

}  // namespace host
