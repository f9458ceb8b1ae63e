// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A picture as indices into a table of at most 256 colours. Every dot of a VGA frame is one of
// the DAC's 256 colours, so a frame goes into a palette PNG or a GIF with its colours exact.

#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/image.h"

namespace host {

// A rectangle of a picture, in pixels.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Area&, const Area&) = default;
};

struct IndexedImage {
    int width = 0, height = 0;
    std::vector<Pixel> palette;    // at most 256 colours, in the order they first appear
    std::vector<uint8_t> indices;  // width * height, row by row from the top left
};

// `area` of `image` (the whole of it by default) as colour indices; nullopt when it has more
// than 256 colours.
std::optional<IndexedImage> indexColours(const Image& image, std::optional<Area> area = {});

}  // namespace host
