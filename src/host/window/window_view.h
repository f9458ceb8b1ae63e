// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop window and what it shows: the frame centred at its aspect on black, in a streaming
// texture of SDL's renderer or painted into the window's own surface (see Presentation), never
// waiting for the display's vertical sync (the machine's own 70 Hz frame clock decides when a
// picture is shown).

#include <SDL.h>

#include <optional>

#include "host/common/image.h"
#include "host/window/picture_fit.h"
#include "host/window/surface_painter.h"

namespace host {

class WindowView {
  public:
    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    explicit WindowView(const WindowOptions& options);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // Uploads or paints the picture (the rows that changed) and shows it; nothing when it is the
    // one shown already.
    void show(const Image& picture);
    // The same, for a picture that differs from the one shown in rows [firstRow, endRow) only.
    void showRows(const Image& picture, int firstRow, int endRow);
    const Image& shown() const { return shown_; }
    // Shows the last picture again (after a resize, an expose, a toggle of fullscreen).
    void redraw();
    void toggleFullscreen();
    void setTitle(const char* title);

    // Where the picture is, in the renderer's output pixels.
    Rect pictureRect() const;
    // The frame's pixel (0-719, 0-399) under a point in window coordinates; nothing outside it.
    std::optional<std::pair<int, int>> framePoint(int windowX, int windowY) const;
    // The whole output as drawn now, read back from the renderer or the window's surface.
    Image readPixels();

    SDL_Window* window() const { return window_; }
    // Whether the picture goes into the window's surface rather than through a renderer.
    bool paintsSurface() const { return renderer_ == nullptr; }

  private:
    void draw();
    Size outputSize() const;
    void upload(int firstRow, int endRow);
    void showOnSurface(int firstRow, int endRow);

    Aspect aspect_;
    SurfacePainter painter_;  // for the window's surface
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // none when painting the window's surface
    SDL_Surface* painted_ = nullptr;    // the window surface that holds the whole picture
    SDL_Texture* texture_ = nullptr;
    Image shown_;
};

}  // namespace host
