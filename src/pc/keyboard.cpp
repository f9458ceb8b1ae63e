// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/keyboard.h"

#include "pc/memory.h"

namespace pc {
namespace {

// Keeps the key ring in emulated memory with no copy outside it, so keys and pointers that a
// program pokes there take effect at once. push() stores at the tail and pop() takes from the
// head, each moving only its own pointer; equal pointers mean an empty ring. Both first let ring()
// repair bad pointers, while peek() and count() write nothing and treat bad pointers as empty.
constexpr uint32_t kBase = bda::kSegment * 16u;
constexpr uint16_t kBufferStart = bda::kKeyboardBuffer;
constexpr uint16_t kBufferEnd = bda::kKeyboardBuffer + 32;  // one past the 16th word

uint16_t readWord(const Memory& memory, uint16_t offset) {
    return static_cast<uint16_t>(memory.read8(kBase + offset) | memory.read8(kBase + offset + 1)
                                                                    << 8);
}

void writeWord(Memory& memory, uint16_t offset, uint16_t value) {
    memory.write8(kBase + offset, static_cast<uint8_t>(value));
    memory.write8(kBase + offset + 1, static_cast<uint8_t>(value >> 8));
}

// Odd offsets are refused because advance() wraps only on exact equality with kBufferEnd, which an
// odd pointer would step over.
bool validPointer(uint16_t p) {
    return p >= kBufferStart && p < kBufferEnd && (p & 1) == 0;
}

uint16_t advance(uint16_t p) {
    return p + 2 == kBufferEnd ? kBufferStart : p + 2;
}

}  // namespace

Keyboard::Keyboard(Memory& memory) : memory_(memory) {}

namespace {

// Head and tail live in memory the program can write: a pointer outside the ring empties it
// rather than letting the buffer run over the rest of the data area.
struct Ring {
    uint16_t head, tail;
};

Ring ring(Memory& memory) {
    uint16_t head = readWord(memory, bda::kKeyboardHead);
    uint16_t tail = readWord(memory, bda::kKeyboardTail);
    if (!validPointer(head) || !validPointer(tail)) {
        head = tail = kBufferStart;
        writeWord(memory, bda::kKeyboardHead, head);
        writeWord(memory, bda::kKeyboardTail, tail);
    }
    return {head, tail};
}

// Byte distance around the ring, halved; adding 32 keeps it positive after a wrap. With head 28
// and tail 4 bytes into the buffer, (4 - 28 + 32) % 32 = 8 bytes, so 4 keys.
int countOf(uint16_t head, uint16_t tail) {
    if (!validPointer(head) || !validPointer(tail)) return 0;
    return ((tail - head + 32) % 32) / 2;
}

}  // namespace

bool Keyboard::push(uint16_t key) {
    const Ring r = ring(memory_);
    const uint16_t next = advance(r.tail);
    // One of the 16 words stays unused, since filling it would make tail equal head and a full
    // ring would look empty.
    if (next == r.head) return false;  // 15 keys waiting: the BIOS drops the key
    writeWord(memory_, r.tail, key);
    writeWord(memory_, bda::kKeyboardTail, next);
    return true;
}

std::optional<uint16_t> Keyboard::peek() const {
    const uint16_t head = readWord(memory_, bda::kKeyboardHead);
    const uint16_t tail = readWord(memory_, bda::kKeyboardTail);
    if (countOf(head, tail) == 0) return std::nullopt;
    return readWord(memory_, head);
}

std::optional<uint16_t> Keyboard::pop() {
    const Ring r = ring(memory_);
    if (r.head == r.tail) return std::nullopt;
    const uint16_t key = readWord(memory_, r.head);
    writeWord(memory_, bda::kKeyboardHead, advance(r.head));
    return key;
}

int Keyboard::count() const {
    return countOf(readWord(memory_, bda::kKeyboardHead), readWord(memory_, bda::kKeyboardTail));
}

uint8_t Keyboard::flags() const {
    return memory_.read8(kBase + bda::kKeyboardFlags);
}

void Keyboard::setFlags(uint8_t flags) {
    memory_.write8(kBase + bda::kKeyboardFlags, flags);
}

}  // namespace pc
