#include "host/window/window_view.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace host {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

int defaultScale(Aspect aspect) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return largestFittingScale({usable.w, usable.h}, aspect);
}

static_assert(sizeof(Pixel) == 3, "an Image is packed RGB, as SDL_PIXELFORMAT_RGB24");

// Pictures compared as bytes: the element-wise comparison costs more than drawing the frame.
bool samePicture(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.pixels.data(), b.pixels.data(), a.pixels.size() * sizeof(Pixel)) == 0;
}

bool sameRow(const Image& a, const Image& b, int y) {
    return std::memcmp(&a.at(0, y), &b.at(0, y), static_cast<size_t>(a.width) * sizeof(Pixel)) == 0;
}

}  // namespace

WindowView::WindowView(const WindowOptions& options) : aspect_(options.aspect) {
    const int scale = options.scale > 0 ? options.scale : defaultScale(options.aspect);
    const Size size = pictureSize(scale, options.aspect);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("kvxapp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags);
    if (!window_) fail("cannot open a window");
    // No vsync: a present must not wait for the display's refresh (Xvfb's is 60 Hz, the VGA's
    // 70), whatever the environment asks of SDL.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        fail("cannot draw in the window");
    }
    SDL_SetWindowMinimumSize(window_, kFrameWidth / 4, kFrameHeight / 4);
}

WindowView::~WindowView() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void WindowView::show(const Image& picture) {
    if (samePicture(picture, shown_)) return;
    int firstRow = 0, endRow = picture.height;
    if (!texture_ || textureSize_ != Size{picture.width, picture.height}) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     picture.width, picture.height);
        if (!texture_) fail("cannot make the window's picture");
        textureSize_ = {picture.width, picture.height};
        // Square pixels stay sharp; the 4:3 stretch is filtered so its uneven rows do not show.
        SDL_SetTextureScaleMode(
            texture_, aspect_ == Aspect::Square ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    } else {
        // Only the band of rows that changed goes up: a blinking cursor is two scan lines.
        while (firstRow < endRow && sameRow(picture, shown_, firstRow)) ++firstRow;
        while (endRow > firstRow && sameRow(picture, shown_, endRow - 1)) --endRow;
    }
    // Written straight into the texture in the renderers' native 32-bit layout: no conversion
    // pass, no copy of the picture.
    const SDL_Rect band{0, firstRow, picture.width, endRow - firstRow};
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &band, &memory, &pitch) != 0) fail("cannot fill the picture");
    for (int y = firstRow; y < endRow; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(memory) + (y - firstRow) * pitch);
        const Pixel* in = &picture.at(0, y);
        for (int x = 0; x < picture.width; ++x)
            row[x] = uint32_t{in[x].red} << 16 | uint32_t{in[x].green} << 8 | in[x].blue;
    }
    SDL_UnlockTexture(texture_);
    shown_ = picture;
    redraw();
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

Rect WindowView::pictureRect() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return fitPicture({width, height}, aspect_);
}

std::optional<std::pair<int, int>> WindowView::framePoint(int windowX, int windowY) const {
    // Mouse positions come in window coordinates; the picture is placed in output pixels.
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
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
