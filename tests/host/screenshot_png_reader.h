// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads a PNG back through libpng's own decoder, as 8-bit RGB, and tells how it is stored.

#include <png.h>

#include <optional>
#include <string>

#include "host/common/image.h"

namespace test {

inline std::optional<host::Image> readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    host::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// The number of colours in the PNG's palette; 0 for a picture stored without one (RGB), nullopt
// for no PNG.
inline std::optional<unsigned> pngPaletteSize(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    const unsigned colours = (png.format & PNG_FORMAT_FLAG_COLORMAP) ? png.colormap_entries : 0;
    png_image_free(&png);
    return colours;
}

}  // namespace test
