// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the VGA's 720x400 frame goes in a window: sizes for a scale, the scale that fits the
// desktop, and the picture's place in a window of any size (centred at its aspect, on black).
// All sizes are in the renderer's output pixels, which on a HiDPI screen are finer than the
// window's own coordinates.

#include "host/window/window_options.h"

namespace host {

constexpr int kFrameWidth = 720, kFrameHeight = 400;

struct Size {
    int width = 0, height = 0;
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(Rect, Rect) = default;
};

// The picture at an integer scale: 720x400 times it, or 720x540 times it for 4:3.
Size pictureSize(int scale, Aspect aspect);

// The largest scale whose picture fits the desktop's work area (the screen less the panels, as
// the window manager reports it); at least 1. The window manager's frame is its own to place.
int largestFittingScale(Size workArea, Aspect aspect);

// The picture's place in an output of `output` pixels: square aspect at the largest integer
// scale that fits (shrunk evenly below scale 1), 4:3 filling the largest 4:3 area; centred.
Rect fitPicture(Size output, Aspect aspect);

}  // namespace host
