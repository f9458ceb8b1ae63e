#pragma once
// The desktop window and what it shows: the frame in a streaming texture, drawn centred at its
// aspect on black, never waiting for the display's vertical sync (the machine's own 70 Hz
// frame clock decides when a picture is shown).

#include <SDL.h>

#include <optional>

#include "host/common/image.h"
#include "host/window/picture_fit.h"

namespace host {

class WindowView {
  public:
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    explicit WindowView(const WindowOptions& options);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // Uploads the picture (the rows that changed) and shows it; nothing when it is the one
    // shown already.
    void show(const Image& picture);
    const Image& shown() const { return shown_; }
    // Shows the last picture again (after a resize, an expose, a toggle of fullscreen).
    void redraw();
    void toggleFullscreen();
    void setTitle(const char* title);

    // Where the picture is, in the renderer's output pixels.
    Rect pictureRect() const;
    // The frame's pixel (0-719, 0-399) under a point in window coordinates; nothing outside it.
    std::optional<std::pair<int, int>> framePoint(int windowX, int windowY) const;
    // The whole output as drawn now, read back from the renderer.
    Image readPixels();

    SDL_Window* window() const { return window_; }

  private:
    void draw();

    Aspect aspect_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Size textureSize_{};
    Image shown_;
};

}  // namespace host
