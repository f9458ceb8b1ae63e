// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/surface_painter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {
namespace {

// Which row of a picture `length` long an output line at `offset` into a place `placed` long
// shows: the line's centre sampled, as the renderer's nearest scaling does.
int sourceOf(int offset, int placed, int length) {
    // Doubling both sides keeps the half of the line's centre in whole numbers. With 200 rows
    // placed over 400, offsets 0 and 1 give 200/800 and 600/800, both row 0, and offset 2 gives
    // 1000/800, row 1. For offsets from 0 to placed - 1 the result stays below length; placed must
    // not be zero.
    return static_cast<int>((static_cast<long>(offset) * 2 + 1) * length / (placed * 2L));
}

class Painter {
  public:
    Painter(SDL_Surface* surface, const Image& picture, Rect place)
        : surface_(surface), picture_(picture), place_(place) {
        // The columns on the surface the picture covers, and which picture column each shows.
        left_ = std::max(place.x, 0);
        right_ = std::min(place.x + place.width, surface->w);
        // Offsets count from the place's own edge, not the surface's: with place.x at -10 the
        // first column kept is offset 10, so a clipped picture is cut and not squeezed.
        for (int x = left_; x < right_; ++x)
            columns_.push_back(sourceOf(x - place.x, place.width, picture.width));
        line_.resize(static_cast<size_t>(std::max(0, right_ - left_)));
    }

    bool empty() const { return right_ <= left_ || place_.height <= 0; }

    // Output rows [top, bottom) of the surface that show picture rows [firstRow, endRow).
    std::pair<int, int> outputRows(int firstRow, int endRow) const {
        int top = std::max(place_.y, 0), bottom = std::min(place_.y + place_.height, surface_->h);
        // Both loops rely on sourceOf never falling as the offset grows, so the matching lines
        // form one band. With 200 rows placed over 400 at y 0, picture rows [10, 12) give output
        // rows [20, 24).
        while (top < bottom && sourceOf(top - place_.y, place_.height, picture_.height) < firstRow)
            ++top;
        while (bottom > top &&
               sourceOf(bottom - 1 - place_.y, place_.height, picture_.height) >= endRow) {
            --bottom;
        }
        // The band can be empty although the rows are in the picture: 400 rows shrunk to 200 show
        // only the odd ones, so a change to row 0 alone paints nothing.
        return {top, bottom};
    }

    void paint(int top, int bottom) {
        int made = -1;  // the picture row in line_
        for (int y = top; y < bottom; ++y) {
            const int source = sourceOf(y - place_.y, place_.height, picture_.height);
            // A picture row repeated over several output lines is looked up once and line_ used
            // again. The starting -1 matches no row, so the first line always fills it.
            if (source != made) {
                const Pixel* in = &picture_.at(0, source);
                for (size_t i = 0; i < columns_.size(); ++i) {
                    const Pixel p = in[columns_[i]];
                    // Red goes to bits 16 to 23 and blue to the lowest byte: 0x12, 0x34, 0x56
                    // become 0x123456, which is what SDL_PIXELFORMAT_RGB888 means as a 32-bit
                    // value.
                    line_[i] = uint32_t{p.red} << 16 | uint32_t{p.green} << 8 | p.blue;
                }
                made = source;
            }
            auto* out = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch +
                        left_ * surface_->format->BytesPerPixel;
            // Most window surfaces are this layout already; any other is converted.
            SDL_ConvertPixels(right_ - left_, 1, SDL_PIXELFORMAT_RGB888, line_.data(),
                              (right_ - left_) * 4, surface_->format->format, out, surface_->pitch);
        }
    }

    int left() const { return left_; }
    int right() const { return right_; }

  private:
    SDL_Surface* surface_;
    const Image& picture_;
    Rect place_;
    int left_ = 0, right_ = 0;
    std::vector<int> columns_;
    std::vector<uint32_t> line_;
};

// Keeps the surface locked for a scope, as SDL asks before the pixels of some surfaces are
// touched; the destructor unlocks on every way out.
struct Lock {
    explicit Lock(SDL_Surface* s) : surface(s) {
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    }
    ~Lock() {
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
    SDL_Surface* surface;
};

// Surfaces in this layout (most window surfaces) are painted straight; others are converted.
bool directLayout(const SDL_Surface* surface) {
    // The two differ only in the top byte, which is alpha in one and unused in the other, so the
    // same 32-bit values serve both.
    return surface->format->format == SDL_PIXELFORMAT_RGB888 ||
           surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// Nearest scaling works its columns out afresh at each call and keeps nothing between calls; the
// linear path carries its weights and stretched rows over in this object.
Rect SurfacePainter::paintRows(SDL_Surface* surface, const Image& picture, Rect place, int firstRow,
                               int endRow) {
    if (!surface || picture.width <= 0 || picture.height <= 0) return {};
    if (filter_ == Filter::Linear) return paintLinear(surface, picture, place, firstRow, endRow);
    Painter painter(surface, picture, place);
    if (painter.empty()) return {};
    const auto [top, bottom] = painter.outputRows(firstRow, endRow);
    if (bottom <= top) return {};
    Lock lock(surface);
    painter.paint(top, bottom);
    return {painter.left(), top, painter.right() - painter.left(), bottom - top};
}

void SurfacePainter::paintAll(SDL_Surface* surface, const Image& picture, Rect place) {
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // An empty geometry differs from that of any picture with a size, so prepare builds the
    // weights and the row cache anew.
    geometry_ = {};  // every row stretched again
    paintRows(surface, picture, place, 0, picture.height);
}

void SurfacePainter::prepare(const Geometry& geometry) {
    // The weights depend on nothing but the geometry, so an unchanged one keeps them, and the rows
    // already stretched stay usable.
    if (geometry == geometry_) return;
    geometry_ = geometry;
    const Rect& place = geometry.place;
    left_ = std::max(place.x, 0);
    right_ = std::min(place.x + place.width, geometry.surfaceWidth);
    top_ = std::max(place.y, 0);
    bottom_ = std::min(place.y + place.height, geometry.surfaceHeight);
    // A place wholly off the surface would leave the far edge before the near one: at x 700 on a
    // surface 640 wide, right_ is 640 and is raised to 700, a width of zero and not a negative
    // one.
    right_ = std::max(right_, left_);
    bottom_ = std::max(bottom_, top_);
    // The weights of each output column and row, computed once for this geometry.
    columns_ = linearTaps(place.width, geometry.pictureWidth, left_ - place.x, right_ - place.x);
    rows_ = linearTaps(place.height, geometry.pictureHeight, top_ - place.y, bottom_ - place.y);
    stretchedRows_.assign(static_cast<size_t>(geometry.pictureHeight) * columns_.size(), 0);
    stretchedValid_.assign(static_cast<size_t>(geometry.pictureHeight), false);
    line_.resize(columns_.size());
}

// Stretches a row only when a tap first asks for it. The pointer leads into stretchedRows_, which
// is not resized here, so two of them can be held for one blend; the next change of geometry ends
// their use.
const uint32_t* SurfacePainter::stretched(const Image& picture, int row) {
    uint32_t* out = &stretchedRows_[static_cast<size_t>(row) * columns_.size()];
    if (!stretchedValid_[static_cast<size_t>(row)]) {
        stretchRow(&picture.at(0, row), columns_, out);
        stretchedValid_[static_cast<size_t>(row)] = true;
    }
    return out;
}

Rect SurfacePainter::paintLinear(SDL_Surface* surface, const Image& picture, Rect place,
                                 int firstRow, int endRow) {
    // Must come before the marking below: it sizes stretchedValid_ to the picture's height, and
    // the clamped rows are indexes into it.
    prepare({surface->w, surface->h, picture.width, picture.height, place});
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, picture.height);
    if (columns_.empty() || rows_.empty() || firstRow >= endRow) return {};
    // Changed rows are only marked here and are stretched when the blend needs them. A neighbour
    // outside the range comes from the cache, so a change not reported in it would stay unseen.
    for (int row = firstRow; row < endRow; ++row) stretchedValid_[static_cast<size_t>(row)] = false;
    // The output rows that take from a changed row: a band, as the taps only move down.
    int top = top_, bottom = bottom_;
    while (top < bottom && rows_[static_cast<size_t>(top - top_)].second < firstRow) ++top;
    while (bottom > top && rows_[static_cast<size_t>(bottom - 1 - top_)].first >= endRow) --bottom;
    if (bottom <= top) return {};
    Lock lock(surface);
    const bool direct = directLayout(surface);
    const int width = right_ - left_;
    for (int y = top; y < bottom; ++y) {
        const LinearTap& tap = rows_[static_cast<size_t>(y - top_)];
        auto* out = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch +
                    left_ * surface->format->BytesPerPixel;
        // In a direct layout the blend writes into the surface itself; otherwise it goes to line_
        // and is converted from there.
        uint32_t* blended = direct ? reinterpret_cast<uint32_t*>(out) : line_.data();
        blendRows(stretched(picture, tap.first), stretched(picture, tap.second), tap.weight,
                  blended, columns_.size());
        if (!direct) {
            SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, line_.data(), width * 4,
                              surface->format->format, out, surface->pitch);
        }
    }
    return {left_, top, width, bottom - top};
}

Image surfacePixels(SDL_Surface* surface) {
    Image image(surface->w, surface->h);
    Lock lock(surface);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                      surface->pitch, SDL_PIXELFORMAT_RGB24, image.pixels.data(), surface->w * 3);
    return image;
}

}  // namespace host
