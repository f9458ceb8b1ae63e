// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/window/renderer_probe.h"
#include "host/window/surface_painter.h"

namespace host {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

static_assert(sizeof(Pixel) == 3, "an Image is packed RGB, as SDL_PIXELFORMAT_RGB24");

bool sameRow(const Image& a, const Image& b, int y) {
    return std::memcmp(&a.at(0, y), &b.at(0, y), static_cast<size_t>(a.width) * sizeof(Pixel)) == 0;
}

}  // namespace

WindowView::WindowView(const WindowOptions& options)
    : aspect_(options.aspect),
      painter_(options.aspect == Aspect::Square ? Filter::Nearest : Filter::Linear) {
    // The run has fitted the scale to the desktop (run_window.cpp); 0 here opens at scale 1.
    const Size size = pictureSize(std::max(options.scale, 1), options.aspect);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("kvxapp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) fail("cannot open a window");
    // No vsync: a present must not wait for the display's refresh (Xvfb's is 60 Hz, the VGA's
    // 70), whatever the environment asks of SDL.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const bool surfaceAllowed = options.presentation != Presentation::Renderer;
    // The window's surface as the display's own memory, not a texture SDL presents whole.
    if (surfaceAllowed) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Where the display can tell that OpenGL would run on the CPU, no renderer is made at all:
    // the GL libraries (Mesa, LLVM) are not even loaded.
    const bool surfaceChosen =
        options.presentation == Presentation::Surface ||
        (options.presentation == Presentation::Automatic && displayRendersOnCpu(window_));
    if (!surfaceChosen) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // One that turns out to draw on the CPU is given up for the surface all the same.
        if (renderer_ && surfaceAllowed && drawsOnCpu(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_ && !SDL_GetWindowSurface(window_))
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_ && !SDL_GetWindowSurface(window_)) {
        SDL_DestroyWindow(window_);
        fail("cannot draw in the window");
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth / 4, kFrameHeight / 4);
}

WindowView::~WindowView() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void WindowView::show(const Image& picture) {
    if (Size{picture.width, picture.height} == Size{shown_.width, shown_.height}) {
        showRows(picture, 0, picture.height);
        return;
    }
    shown_ = picture;
    if (renderer_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     picture.width, picture.height);
        if (!texture_) fail("cannot make the window's picture");
        // Square pixels stay sharp; the 4:3 stretch is filtered so its uneven rows do not show.
        SDL_SetTextureScaleMode(
            texture_, aspect_ == Aspect::Square ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        upload(0, picture.height);
    }
    redraw();
}

void WindowView::showRows(const Image& picture, int firstRow, int endRow) {
    if (Size{picture.width, picture.height} != Size{shown_.width, shown_.height}) {
        show(picture);
        return;
    }
    // Only the band of rows that changed goes up: a blinking cursor is two scan lines.
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, picture.height);
    while (firstRow < endRow && sameRow(picture, shown_, firstRow)) ++firstRow;
    while (endRow > firstRow && sameRow(picture, shown_, endRow - 1)) --endRow;
    if (firstRow >= endRow) return;
    std::memcpy(&shown_.at(0, firstRow), &picture.at(0, firstRow),
                static_cast<size_t>(endRow - firstRow) * picture.width * sizeof(Pixel));
    if (!renderer_) {
        showOnSurface(firstRow, endRow);
        return;
    }
    upload(firstRow, endRow);
    redraw();
}

// Written straight into the texture in the renderers' native 32-bit layout: no conversion pass.
void WindowView::upload(int firstRow, int endRow) {
    const SDL_Rect band{0, firstRow, shown_.width, endRow - firstRow};
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &band, &memory, &pitch) != 0) fail("cannot fill the picture");
    for (int y = firstRow; y < endRow; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(memory) + (y - firstRow) * pitch);
        const Pixel* in = &shown_.at(0, y);
        for (int x = 0; x < shown_.width; ++x)
            row[x] = uint32_t{in[x].red} << 16 | uint32_t{in[x].green} << 8 | in[x].blue;
    }
    SDL_UnlockTexture(texture_);
}

// The band of rows painted and sent alone, unless the surface is new (a resize, fullscreen) and
// needs the whole picture.
void WindowView::showOnSurface(int firstRow, int endRow) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (surface != painted_) {
        redraw();
        return;
    }
    const Rect band = painter_.paintRows(surface, shown_, pictureRect(), firstRow, endRow);
    if (band.width <= 0 || band.height <= 0) return;
    const SDL_Rect rect{band.x, band.y, band.width, band.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void WindowView::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!texture_) return;
    const Rect r = pictureRect();
    const SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void WindowView::redraw() {
    if (!renderer_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        painter_.paintAll(surface, shown_, pictureRect());
        painted_ = surface;
        SDL_UpdateWindowSurface(window_);
        return;
    }
    draw();
    SDL_RenderPresent(renderer_);
}

void WindowView::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw();
}

void WindowView::setTitle(const char* title) {
    SDL_SetWindowTitle(window_, title);
}

Size WindowView::outputSize() const {
    if (!renderer_) {
        const SDL_Surface* surface = SDL_GetWindowSurface(window_);
        return surface ? Size{surface->w, surface->h} : Size{};
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {width, height};
}

Rect WindowView::pictureRect() const {
    return fitPicture(outputSize(), aspect_);
}

std::optional<std::pair<int, int>> WindowView::framePoint(int windowX, int windowY) const {
    // Mouse positions come in window coordinates; the picture is placed in output pixels.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const auto [outputWidth, outputHeight] = outputSize();
    if (windowWidth <= 0 || windowHeight <= 0) return std::nullopt;
    const long x = static_cast<long>(windowX) * outputWidth / windowWidth;
    const long y = static_cast<long>(windowY) * outputHeight / windowHeight;
    const Rect r = pictureRect();
    if (r.width <= 0 || r.height <= 0 || x < r.x || y < r.y || x >= r.x + r.width ||
        y >= r.y + r.height) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>((x - r.x) * kFrameWidth / r.width),
                     static_cast<int>((y - r.y) * kFrameHeight / r.height)};
}

Image WindowView::readPixels() {
    if (!renderer_) {
        // What the display was sent, not painted again: the bands must have been right.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) fail("cannot read the window's pixels");
        return surfacePixels(surface);
    }
    draw();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    Image image(width, height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(),
                             width * 3) != 0) {
        fail("cannot read the window's pixels");
    }
    SDL_RenderPresent(renderer_);
    return image;
}

}  // namespace host
