// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A picture of the screen: 8-bit red, green and blue a pixel, row by row from the top left.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

struct Pixel {
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // width * height

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace host
