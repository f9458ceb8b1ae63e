// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Keys a person typed or pasted, waiting in the host until the PC's 15-key buffer has room for
// them. Every host feeds the machine through one of these, so nothing typed is lost however
// fast it comes; the queue is bounded so that a runaway paste cannot queue minutes of work.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {
class Keyboard;
}

namespace host {

// How a key came: typed on its own, or as part of a paste (text the host was given whole).
enum class Arrival : uint8_t { Typed, Pasted };

class TypeAheadQueue {
  public:
    static constexpr size_t kDefaultCapacity = 4096;

    explicit TypeAheadQueue(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    // False when the queue is full and the key is dropped.
    bool push(uint16_t key, Arrival arrival = Arrival::Typed);
    // True once for each overflow (a host rings one bell for a cut paste); an overflow ends
    // when the queue has emptied.
    bool takeOverflowBell();

    // Moves keys into the PC's buffer, in order, while it has room (at most `limit` of them).
    // Returns how many went in.
    size_t deliver(pc::Keyboard& keyboard, size_t limit = SIZE_MAX);

    // The program refused a key (it beeps). When that key was pasted and more of the paste
    // waits, here or already in the PC's buffer, the rest of the paste is dropped from both,
    // the typed keys kept in their order: a paste into a field that takes no more costs one
    // beep, not one for each of its keys. Returns how many keys were dropped.
    size_t refusePaste(pc::Keyboard& keyboard);

    bool empty() const { return keys_.empty(); }
    size_t size() const { return keys_.size(); }
    size_t delivered() const { return delivered_; }
    size_t dropped() const { return dropped_; }

  private:
    struct Key {
        uint16_t word;
        Arrival arrival;
    };
    // Forgets the keys the program has taken from the PC's buffer since last looked.
    void followBuffer(const pc::Keyboard& keyboard);

    std::deque<Key> keys_;
    // The keys this queue put into the PC's buffer and still there, and which of them were
    // pasted (bit 0 the oldest): the buffer holds 15.
    int inBuffer_ = 0;
    uint32_t pastedInBuffer_ = 0;
    bool lastTakenPasted_ = false;  // the key the program took last
    size_t capacity_;
    size_t delivered_ = 0;
    size_t dropped_ = 0;
    bool overflowing_ = false;  // keys dropped since the queue was last empty
    bool bellDue_ = false;
};

}  // namespace host
