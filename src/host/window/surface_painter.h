// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture painted straight into the window's own surface, for when SDL's renderer would
// draw on the CPU anyway (a software renderer, or OpenGL through Mesa's llvmpipe), and only
// the rows that changed painted and sent to the display. Square dots are repeated to their
// place (nearest, as the renderer scales the square picture's texture); the 4:3 stretch, or
// any other, is filtered as the renderer's linear filter does it (linear_filter.h), each
// picture row stretched across once and kept until it changes.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/common/image.h"
#include "host/window/linear_filter.h"
#include "host/window/picture_fit.h"

namespace host {

enum class Filter { Nearest, Linear };

class SurfacePainter {
  public:
    explicit SurfacePainter(Filter filter) : filter_(filter) {}

    // Paints the output rows of `picture` placed at `place` that show its rows [firstRow,
    // endRow) into `surface`, clipped to the surface; returns the area painted (empty: none).
    // The picture's other rows must be as last painted.
    Rect paintRows(SDL_Surface* surface, const Image& picture, Rect place, int firstRow,
                   int endRow);
    // Paints the whole surface: black around `place`, the picture in it.
    void paintAll(SDL_Surface* surface, const Image& picture, Rect place);

  private:
    struct Geometry {
        int surfaceWidth = 0, surfaceHeight = 0, pictureWidth = 0, pictureHeight = 0;
        Rect place;
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };
    Rect paintLinear(SDL_Surface* surface, const Image& picture, Rect place, int firstRow,
                     int endRow);
    void prepare(const Geometry& geometry);
    const uint32_t* stretched(const Image& picture, int row);

    Filter filter_;
    Geometry geometry_;
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;  // the place clipped to the surface
    std::vector<LinearTap> columns_, rows_;            // rows_[y - top_] for output row y
    std::vector<uint32_t> stretchedRows_;              // each picture row, stretched across
    std::vector<bool> stretchedValid_;
    std::vector<uint32_t> line_;
};

// The surface's pixels as an image.
Image surfacePixels(SDL_Surface* surface);

}  // namespace host
