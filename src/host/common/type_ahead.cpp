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
        inBuffer_.push_back(keys_.front().arrival);
        keys_.pop_front();
        ++moved;
    }
    delivered_ += moved;
    if (keys_.empty()) overflowing_ = false;
    return moved;
}

void TypeAheadQueue::followBuffer(const pc::Keyboard& keyboard) {
    const auto inside = static_cast<size_t>(keyboard.count());
    // The buffer is first in, first out: the keys gone are the oldest.
    while (inBuffer_.size() > inside) {
        lastTaken_ = inBuffer_.front();
        inBuffer_.pop_front();
    }
    // Keys that did not come from here (none do in a run): taken as typed.
    while (inBuffer_.size() < inside) inBuffer_.push_back(Arrival::Typed);
}

size_t TypeAheadQueue::refusePaste(pc::Keyboard& keyboard) {
    followBuffer(keyboard);
    if (lastTaken_ != Arrival::Pasted) return 0;
    size_t dropped = 0;
    // The buffer: taken out whole, the typed keys put back.
    std::vector<uint16_t> buffered;
    while (auto key = keyboard.pop()) buffered.push_back(*key);
    std::deque<Arrival> kept;
    for (size_t i = 0; i < buffered.size(); ++i) {
        if (inBuffer_[i] == Arrival::Pasted) {
            ++dropped;
            continue;
        }
        keyboard.push(buffered[i]);
        kept.push_back(Arrival::Typed);
    }
    inBuffer_ = std::move(kept);
    const size_t waiting = keys_.size();
    std::erase_if(keys_, [](const Key& key) { return key.arrival == Arrival::Pasted; });
    dropped += waiting - keys_.size();
    dropped_ += dropped;
    // The paste is over: a key pasted later is refused on its own again.
    lastTaken_ = Arrival::Typed;
    if (keys_.empty()) overflowing_ = false;
    return dropped;
}

}  // namespace host
