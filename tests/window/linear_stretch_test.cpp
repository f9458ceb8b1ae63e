// SPDX-License-Identifier: GPL-2.0-or-later
// The 4:3 stretch painted on the CPU against the GPU's own: SDL's OpenGL renderer on its
// offscreen video driver (through EGL; Mesa's llvmpipe where there is no GPU, which filters
// bilinearly as OpenGL does). The two pictures are the same within the filter's rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/common/frame_renderer.h"
#include "host/window/linear_filter.h"
#include "host/window/surface_painter.h"
#include "host/window/window_view.h"
#include "pc/api/conio.h"
#include "pc/machine.h"

namespace {

// A screen of sharp edges: text in many colours, boxes, shaded blocks.
host::Image sharpPicture() {
    pc::VirtualClock clock;
    auto machine = std::make_unique<pc::Machine>(pc::Profile{}, clock);
    pc::textbackground(1);
    pc::clrscr();
    for (int row = 1; row <= 25; ++row) {
        pc::gotoxy(1, row);
        pc::textcolor(row % 15 + 1);
        for (int column = 1; column < 80; ++column)
            pc::cprintf("%c", "\xDB\xB1 A|-\xC4\xB3x"[(row * 7 + column) % 9]);
    }
    return host::renderScreen(*machine);
}

struct OpenGlOffscreen {
    OpenGlOffscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    ~OpenGlOffscreen() {
        SDL_Quit();
        unsetenv("SDL_VIDEODRIVER");
    }
    bool ok;
};

// The largest difference of any channel of any pixel; the first pixel that differs by more
// than `allowed` is reported.
int worstDifference(const host::Image& got, const host::Image& want, int allowed) {
    int worst = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        const host::Pixel a = got.pixels[i], b = want.pixels[i];
        const int differs = std::max(
            {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        if (differs > allowed && worst <= allowed)
            ADD_FAILURE() << "pixel " << i % got.width << "," << i / got.width << " differs";
        worst = std::max(worst, differs);
    }
    return worst;
}

constexpr int kRounding = 1;  // the GPU's weights and ours may round apart by one

// The picture as the GPU stretches it into an output of the given size, at the place the
// window gives it: a texture with linear filtering, drawn by SDL's OpenGL renderer.
std::optional<host::Image> gpuStretch(const host::Image& picture, host::Size output) {
    SDL_Window* window =
        SDL_CreateWindow("stretch", 0, 0, output.width, output.height, SDL_WINDOW_HIDDEN);
    if (!window) return std::nullopt;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_RendererInfo info{};
    std::optional<host::Image> image;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
        std::strcmp(info.name, "opengl") == 0) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC,
                              picture.width, picture.height);
        SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 3);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        const host::Rect r = host::fitPicture(output, host::Aspect::FourThree);
        const SDL_Rect target{r.x, r.y, r.width, r.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        image.emplace(output.width, output.height);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image->pixels.data(),
                             output.width * 3);
        SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    return image;
}

host::Image cpuStretch(const host::Image& picture, host::Size output) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, output.width, output.height, 32, SDL_PIXELFORMAT_RGB888);
    host::SurfacePainter(host::Filter::Linear)
        .paintAll(surface, picture, host::fitPicture(output, host::Aspect::FourThree));
    host::Image image = host::surfacePixels(surface);
    SDL_FreeSurface(surface);
    return image;
}

class LinearStretch : public ::testing::TestWithParam<host::Size> {
  protected:
    OpenGlOffscreen sdl;
};

// At whole scales and at any window size, wider or narrower than the picture's shape.
TEST_P(LinearStretch, TheCpuPictureIsTheGpusWithinTheFiltersRounding) {
    if (!sdl.ok) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    const host::Image picture = sharpPicture();
    const std::optional<host::Image> want = gpuStretch(picture, GetParam());
    if (!want) GTEST_SKIP() << "no OpenGL renderer offscreen";
    const host::Image got = cpuStretch(picture, GetParam());
    EXPECT_LE(worstDifference(got, *want, kRounding), kRounding);
    // Filtered, not repeated: many output pixels mix two of the picture's colours.
    const auto packed = [](host::Pixel p) { return p.red << 16 | p.green << 8 | p.blue; };
    std::set<int> colours;
    for (const host::Pixel& p : picture.pixels) colours.insert(packed(p));
    int mixed = 0;
    for (const host::Pixel& p : got.pixels) mixed += !colours.contains(packed(p));
    EXPECT_GT(mixed, got.width * got.height / 20) << "the stretch is not filtered";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LinearStretch,
                         ::testing::Values(host::Size{720, 540}, host::Size{1440, 1080},
                                           host::Size{1000, 700}, host::Size{500, 420}),
                         [](const auto& test) {
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

// The window at 4:3 paints its surface as the GPU's renderer shows it, the first picture and
// a change of two rows, which is painted in the output rows it reaches only.
TEST(LinearStretchWindow, PaintsTheRowsThatChangedAsTheGpuShowsThem) {
    OpenGlOffscreen sdl;
    if (!sdl.ok) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    host::WindowOptions options;
    options.scale = 2;
    options.aspect = host::Aspect::FourThree;
    options.presentation = host::Presentation::Renderer;
    host::WindowView gpu(options);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(gpu.window()), &info);
    if (std::strncmp(info.name, "opengl", 6) != 0) GTEST_SKIP() << "renderer " << info.name;
    options.presentation = host::Presentation::Surface;
    host::WindowView cpu(options);
    ASSERT_TRUE(cpu.paintsSurface());

    host::Image picture = sharpPicture();
    gpu.show(picture);
    cpu.show(picture);
    EXPECT_LE(worstDifference(cpu.readPixels(), gpu.readPixels(), kRounding), kRounding);
    for (int x = 0; x < 720; ++x) picture.at(x, 200) = picture.at(x, 201) = {255, 255, 85};
    gpu.showRows(picture, 200, 202);
    cpu.showRows(picture, 200, 202);
    EXPECT_LE(worstDifference(cpu.readPixels(), gpu.readPixels(), kRounding), kRounding);
}

// The taps of a few stretches, worked by hand: the centre of each output pixel in the picture.
TEST(LinearTaps, SampleAtEachOutputPixelsCentre) {
    // Twice as long: centres at 0.25 - 0.5 (clamped to the first dot), 0.75 - 0.5, ...
    const auto doubled = host::linearTaps(8, 4, 0, 8);
    ASSERT_EQ(doubled.size(), 8u);
    EXPECT_EQ(doubled[0].first, 0);
    EXPECT_EQ(doubled[0].weight, 0u);
    EXPECT_EQ(doubled[1].first, 0);
    EXPECT_EQ(doubled[1].second, 1);
    EXPECT_EQ(doubled[1].weight, 64u);
    EXPECT_EQ(doubled[2].weight, 192u);
    EXPECT_EQ(doubled[7].first, 3);
    EXPECT_EQ(doubled[7].weight, 0u);
    // The same length: every output pixel is its dot.
    for (const host::LinearTap& tap : host::linearTaps(5, 5, 0, 5)) EXPECT_EQ(tap.weight, 0u);
    // 400 rows to 540: row 1 samples at 1.5 * 400 / 540 - 0.5 = 0.611 of the way from 0 to 1.
    EXPECT_EQ(host::linearTaps(540, 400, 1, 2)[0].weight, 156u);
}

}  // namespace
