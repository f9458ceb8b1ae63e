// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pictures as PNG files through libpng: 8-bit palette pictures where they have at most 256
// colours (every VGA frame), else 8-bit RGB.

#include <string>

#include "host/common/image.h"

namespace host {

enum class PngColours {
    Fewest,  // a palette where the picture has at most 256 colours, else RGB
    Rgb,     // RGB always (the cost a palette saves, in bench/recording_bench.cpp)
};

// False, with the reason in `error` when given, when the file could not be written whole; a
// partly written plain file is removed.
bool writePng(const Image& image, const std::string& path, std::string* error,
              PngColours colours = PngColours::Fewest);

}  // namespace host
