// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/type_ahead.h"

#include <algorithm>
#include <vector>

#include "pc/keyboard.h"

namespace host {

bool TypeAheadQueue::push(uint16_t key, Arrival arrival) {
    if (keys_.size() >= capacity_) {
        ++dropped_;
        if (!overflowing_) bellDue_ = true;
        overflowing_ = true;
        return false;
    }
    keys_.push_back({key, arrival});
    return true;
}

bool TypeAheadQueue::takeOverflowBell() {
    const bool due = bellDue_;
    bellDue_ = false;
    return due;
}

size_t TypeAheadQueue::deliver(pc::Keyboard& keyboard, size_t limit) {
    followBuffer(keyboard);
    size_t moved = 0;
    while (moved < limit && !keys_.empty() && keyboard.hasRoom()) {
        keyboard.push(keys_.front().word);
        if (keys_.front().arrival == Arrival::Pasted) pastedInBuffer_ |= 1u << inBuffer_;
        ++inBuffer_;
        keys_.pop_front();
        ++moved;
    }
    delivered_ += moved;
    if (keys_.empty()) overflowing_ = false;
    return moved;
}

void TypeAheadQueue::followBuffer(const pc::Keyboard& keyboard) {
    const int inside = keyboard.count();
    if (inside < inBuffer_) {
        // The buffer is first in, first out: the keys gone are the oldest.
        const int taken = inBuffer_ - inside;
        lastTakenPasted_ = (pastedInBuffer_ >> (taken - 1)) & 1;
        pastedInBuffer_ >>= taken;
    }
    // Keys that did not come from here (none do in a run) count as typed.
    inBuffer_ = inside;
}

size_t TypeAheadQueue::refusePaste(pc::Keyboard& keyboard) {
    followBuffer(keyboard);
    if (!lastTakenPasted_) return 0;
    size_t dropped = 0;
    // The buffer: taken out whole, the typed keys put back.
    std::vector<uint16_t> buffered;
    while (auto key = keyboard.pop()) buffered.push_back(*key);
    for (size_t i = 0; i < buffered.size(); ++i) {
        if ((pastedInBuffer_ >> i) & 1)
            ++dropped;
        else
            keyboard.push(buffered[i]);
    }
    inBuffer_ = keyboard.count();
    pastedInBuffer_ = 0;
    const size_t waiting = keys_.size();
    std::erase_if(keys_, [](const Key& key) { return key.arrival == Arrival::Pasted; });
    dropped += waiting - keys_.size();
    dropped_ += dropped;
    // The paste is over: a key pasted later is refused on its own again.
    lastTakenPasted_ = false;
    if (keys_.empty()) overflowing_ = false;
    return dropped;
}

}  // namespace host
