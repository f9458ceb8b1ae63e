// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/indexed_image.h"

#include <array>

namespace host {
namespace {

// The colours seen so far, by an open-addressed table four times the largest palette: a frame
// of 288,000 dots is indexed in well under a millisecond.
class ColourTable {
  public:
    // The colour's index, added when new; -1 once a 257th colour comes.
    int indexOf(Pixel colour, std::vector<Pixel>& palette) {
        const uint32_t key = static_cast<uint32_t>(colour.red) << 16 |
                             static_cast<uint32_t>(colour.green) << 8 | colour.blue;
        uint32_t slot = (key * 2654435761u) >> (32 - kSlotBits);
        for (;; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == key + 1) return indices_[slot];
            if (keys_[slot] != 0) continue;
            if (palette.size() == 256) return -1;
            keys_[slot] = key + 1;
            indices_[slot] = static_cast<uint8_t>(palette.size());
            palette.push_back(colour);
            return indices_[slot];
        }
    }

  private:
    static constexpr int kSlotBits = 10;
    static constexpr uint32_t kSlots = 1u << kSlotBits;
    std::array<uint32_t, kSlots> keys_{};  // colour + 1; 0 for an empty slot
    std::array<uint8_t, kSlots> indices_{};
};

}  // namespace

std::optional<IndexedImage> indexColours(const Image& image, std::optional<Area> area) {
    const Area a = area.value_or(Area{0, 0, image.width, image.height});
    IndexedImage indexed;
    indexed.width = a.width;
    indexed.height = a.height;
    indexed.indices.resize(static_cast<size_t>(a.width) * a.height);
    ColourTable table;
    uint8_t* out = indexed.indices.data();
    // Runs of one colour are the rule on a text screen: the last colour is looked up once.
    Pixel last{};
    int lastIndex = -1;
    for (int y = a.y; y < a.y + a.height; ++y) {
        const Pixel* row = &image.at(a.x, y);
        for (int x = 0; x < a.width; ++x) {
            if (lastIndex < 0 || !(row[x] == last)) {
                lastIndex = table.indexOf(row[x], indexed.palette);
                if (lastIndex < 0) return std::nullopt;
                last = row[x];
            }
            *out++ = static_cast<uint8_t>(lastIndex);
        }
    }
    return indexed;
}

}  // namespace host
