// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal key decoder on any byte stream, cut into reads anywhere and at any pace: no
// crash, only keys a PC keyboard has, never more keys than bytes, nothing left pending once the
// Esc timeout has passed, and cutting the stream into reads that come at one moment changes
// nothing.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/key_decoder.h"
#include "pc_key_range.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kPasteEnd = "\x1b[201~";

void checkKeys(const std::vector<uint16_t>& keys, size_t bytes) {
    if (keys.size() > bytes) std::abort();  // keys from nothing
    for (uint16_t key : keys) {
        if (!fuzz::isPcKey(key)) std::abort();
    }
}

// Feeds the rest of the stream, then lets the Esc timeout pass: nothing may stay pending.
void finish(host::KeyDecoder& decoder, pc::Duration& now, std::vector<uint16_t>& keys) {
    if (decoder.inPaste()) decoder.feed(kPasteEnd, now, keys);
    now += 1s;
    decoder.expire(now, keys);
    if (decoder.deadline() || decoder.inPaste()) std::abort();  // bytes held for ever
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Control bytes and stream bytes alternate: each control byte gives the length of the next
    // read (low five bits, 0 to 31) and the pause before it (high three bits).
    static constexpr pc::Duration kPauses[8] = {0ms, 0ms, 0ms, 1ms, 10ms, 24ms, 25ms, 200ms};
    std::string stream;
    std::vector<std::pair<std::string, pc::Duration>> reads;
    for (size_t i = 0; i < size;) {
        const uint8_t control = data[i++];
        const size_t length = std::min<size_t>(control & 0x1F, size - i);
        reads.emplace_back(std::string(reinterpret_cast<const char*>(data + i), length),
                           kPauses[control >> 5]);
        stream.append(reads.back().first);
        i += length;
    }

    // Paced reads, with the host's expire() calls in the pauses.
    host::KeyDecoder paced;
    std::vector<uint16_t> pacedKeys;
    pc::Duration now{};
    for (const auto& [bytes, pause] : reads) {
        if (pause > 0ms) {
            now += pause;
            paced.expire(now, pacedKeys);
        }
        paced.feed(bytes, now, pacedKeys);
    }
    const size_t pastedEnd = paced.inPaste() ? kPasteEnd.size() : 0;
    finish(paced, now, pacedKeys);
    checkKeys(pacedKeys, stream.size() + pastedEnd);

    // The same reads at one moment give the keys of the whole stream read at once.
    host::KeyDecoder whole, split;
    std::vector<uint16_t> wholeKeys, splitKeys;
    pc::Duration wholeNow{}, splitNow{};
    whole.feed(stream, wholeNow, wholeKeys);
    for (const auto& read : reads) split.feed(read.first, splitNow, splitKeys);
    finish(whole, wholeNow, wholeKeys);
    finish(split, splitNow, splitKeys);
    if (wholeKeys != splitKeys) std::abort();
    return 0;
}
