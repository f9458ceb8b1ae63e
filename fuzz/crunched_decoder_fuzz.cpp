// SPDX-License-Identifier: GPL-2.0-or-later
// The crunched screen decoder on any bytes into any region of machine memory: every cell lands
// where a plain reading of the byte code puts it, nothing outside the region changes, and no
// byte beyond the length is read (the data sits in a heap buffer of exactly that size).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "pc/machine.h"
#include "pc/profile.h"
#include "screen/crunched_screen_decoder.h"

namespace {

pc::Machine& fuzzMachine() {
    static pc::VirtualClock clock;
    static auto machine = std::make_unique<pc::Machine>(pc::Profile{}, clock);
    return *machine;
}

// What the region should hold afterwards, decoded byte by byte from the data's description.
std::vector<uint8_t> expectedRegion(const uint8_t* data, size_t length,
                                    std::vector<uint8_t> region) {
    uint8_t attribute = 0;
    size_t lineStart = 0, position = 0, i = 0;
    auto put = [&](uint8_t character) {
        const size_t at = position++ * 2;
        if (at + 2 <= region.size()) {
            region[at] = character;
            region[at + 1] = attribute;
        }
    };
    while (i < length) {
        const uint8_t b = data[i++];
        if (b >= 0x20) {
            put(b);
        } else if (b <= 0x0F) {
            attribute = static_cast<uint8_t>((attribute & 0xF0) | b);
        } else if (b <= 0x17) {
            attribute = static_cast<uint8_t>((attribute & 0x8F) | ((b - 0x10) << 4));
        } else if (b == 0x18) {
            lineStart += 80;
            position = lineStart;
        } else if (b == 0x19) {
            if (i + 1 > length) break;
            for (int n = data[i++]; n >= 0; --n) put(0x20);
        } else if (b == 0x1A) {
            if (i + 2 > length) break;
            const int n = data[i];
            const uint8_t c = data[i + 1];
            i += 2;
            for (int k = n; k >= 0; --k) put(c);
        } else if (b == 0x1B) {
            attribute ^= 0x80;
        }
    }
    return region;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    // Six bytes choose the region: segment, offset, size in bytes (up to 16 KiB).
    if (size < 6) return 0;
    const pc::FarAddress destination{static_cast<uint16_t>(input[0] | input[1] << 8),
                                     static_cast<uint16_t>(input[2] | input[3] << 8)};
    const uint32_t regionBytes = (input[4] | input[5] << 8) & 0x3FFFu;
    const size_t length = std::min<size_t>(size - 6, 0xFFFF);
    auto data = std::make_unique<uint8_t[]>(length);  // exactly `length`: ASan sees an over-read
    if (length) std::memcpy(data.get(), input + 6, length);

    pc::Machine& machine = fuzzMachine();
    uint8_t* memory = machine.memory().data();
    // Guard pattern everywhere, so that a stray write shows whatever value it writes.
    std::memset(memory, 0xA5, pc::Memory::kSize);

    // A far region wraps inside its segment: it never runs past the segment's end.
    const uint32_t reachable = std::min<uint32_t>(regionBytes, 0x10000u - destination.offset);
    const std::vector<uint8_t> want =
        expectedRegion(data.get(), length, std::vector<uint8_t>(reachable, 0xA5));

    decodeCrunchedScreen(data.get(), destination, static_cast<uint16_t>(length), regionBytes);

    const uint32_t base = destination.linear();
    for (uint32_t b = 0; b < reachable; ++b) {
        const uint32_t at = (base + b) & (pc::Memory::kSize - 1);
        if (memory[at] != want[b]) std::abort();  // a cell in the wrong place or wrong colour
        memory[at] = 0xA5;
    }
    static const std::vector<uint8_t> untouched(pc::Memory::kSize, 0xA5);
    if (std::memcmp(memory, untouched.data(), pc::Memory::kSize) != 0) {
        std::abort();  // written outside the region
    }
    return 0;
}
