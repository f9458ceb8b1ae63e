// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/surface_painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// A picture whose every dot says where it is.
host::Image numbered(int width, int height) {
    // The casts fit each position into a byte, so dots stay distinct only while neither side is
    // over 256; the largest picture here is 200 by 100. The constant 7 also keeps every dot
    // different from the 255, 0, 255 that the surfaces are filled with.
    host::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.at(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7};
    }
    return image;
}

// `place` is where the whole picture lies on the surface, in output pixels. `firstRow` to `endRow`
// are picture rows, the end not included, and `painted` is the expected result in output pixels
// after clipping.
struct BandCase {
    const char* what;
    int surfaceWidth, surfaceHeight;
    host::Rect place;
    int firstRow, endRow;
    host::Rect painted;
};

// The band of output rows that show the changed picture rows is painted, each output pixel the
// picture's dot under its centre, and nothing else on the surface is touched; on surfaces of
// the window's usual layout and of another.
TEST(SurfacePainter, PaintsTheOutputRowsOfTheChangedRowsOnly) {
    const host::Image picture = numbered(200, 100);
    // Centred: picture row 99 at scale 2 starts at 15 + 99 * 2 = 213. Halved: output row y shows
    // picture row 2y + 1, so row 7 shows 15 and no output row shows 16. Clipped: rows 70 to 80
    // would fill 140 to 160, but the surface ends at 150.
    const BandCase cases[] = {
        {"scale 1, two rows", 200, 100, {0, 0, 200, 100}, 14, 16, {0, 14, 200, 2}},
        {"scale 2, two rows", 400, 200, {0, 0, 400, 200}, 14, 16, {0, 28, 400, 4}},
        {"scale 2, centred", 420, 230, {10, 15, 400, 200}, 99, 100, {10, 213, 400, 2}},
        {"the whole picture", 400, 200, {0, 0, 400, 200}, 0, 100, {0, 0, 400, 200}},
        {"shrunk to half", 100, 50, {0, 0, 100, 50}, 15, 17, {0, 7, 100, 1}},
        {"no rows", 400, 200, {0, 0, 400, 200}, 30, 30, {}},
        {"clipped by a smaller surface", 300, 150, {0, 0, 400, 200}, 70, 80, {0, 140, 300, 10}},
    };
    // The two formats keep red and blue in opposite places within the 32 bits, so a painter that
    // assumed one layout would fail on the other.
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
        for (const BandCase& c : cases) {
            SCOPED_TRACE(c.what);
            SDL_Surface* surface =
                SDL_CreateRGBSurfaceWithFormat(0, c.surfaceWidth, c.surfaceHeight, 32, format);
            ASSERT_NE(surface, nullptr) << SDL_GetError();
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
            const host::Rect painted =
                host::SurfacePainter(host::Filter::Nearest)
                    .paintRows(surface, picture, c.place, c.firstRow, c.endRow);
            EXPECT_EQ(painted, c.painted);
            const host::Image out = host::surfacePixels(surface);
            int wrong = 0;
            for (int y = 0; y < out.height; ++y) {
                for (int x = 0; x < out.width; ++x) {
                    // An empty rectangle makes this false everywhere, so the "no rows" case
                    // demands that the fill is intact on the whole surface.
                    const bool inside = x >= painted.x && x < painted.x + painted.width &&
                                        y >= painted.y && y < painted.y + painted.height;
                    // The centre of a pixel is half a pixel in; doubling both sides keeps that in
                    // integers. In the centred case x = 13 gives (3 * 2 + 1) * 200 / 800 = 1.
                    // Outside `place` the result may be out of range, so it is used only when
                    // `inside` holds.
                    const int px = ((x - c.place.x) * 2 + 1) * picture.width / (c.place.width * 2);
                    const int py =
                        ((y - c.place.y) * 2 + 1) * picture.height / (c.place.height * 2);
                    const host::Pixel expected =
                        inside ? picture.at(px, py) : host::Pixel{255, 0, 255};
                    // The count goes up for each wrong pixel, but only the first three are
                    // reported one by one.
                    if (!(out.at(x, y) == expected) && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y;
                }
            }
            EXPECT_EQ(wrong, 0);
            SDL_FreeSurface(surface);
        }
    }
}

// The whole surface: black around the picture.
TEST(SurfacePainter, PaintsBlackAroundThePicture) {
    const host::Image picture = numbered(20, 10);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 50, 30, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    host::SurfacePainter(host::Filter::Nearest).paintAll(surface, picture, {5, 5, 40, 20});
    const host::Image out = host::surfacePixels(surface);
    // The picture is doubled and covers x 5 to 44 and y 5 to 24, so these points lie just outside
    // and just inside its corners, plus the surface's last pixel.
    EXPECT_EQ(out.at(4, 4), (host::Pixel{0, 0, 0}));
    EXPECT_EQ(out.at(49, 29), (host::Pixel{0, 0, 0}));
    EXPECT_EQ(out.at(5, 5), picture.at(0, 0));
    EXPECT_EQ(out.at(44, 24), picture.at(19, 9));
    EXPECT_EQ(out.at(45, 24), (host::Pixel{0, 0, 0}));
    SDL_FreeSurface(surface);
}

}  // namespace
