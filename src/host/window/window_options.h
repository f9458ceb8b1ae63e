// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the window host shows the machine: the command line's --window options.

namespace host {

// Square: each VGA dot an integer number of pixels, so nothing shimmers. FourThree: the 720x400
// frame stretched to the 4:3 shape a CRT gave it, with linear filtering.
enum class Aspect { Square, FourThree };

// How the picture reaches the screen: through SDL's renderer (a streaming texture the GPU
// scales), or painted into the window's own surface with only the rows that changed sent to the
// display (the 4:3 stretch filtered on the CPU). Automatic takes the surface when the renderer
// SDL gives would draw on the CPU anyway, where presenting the whole window at each change
// costs the most: known before any renderer is made where the X server offers no direct
// rendering, else from the renderer made.
enum class Presentation { Automatic, Renderer, Surface };

struct WindowOptions {
    int scale = 0;  // 0: the largest that fits the desktop's work area (at least 1)
    Aspect aspect = Aspect::Square;
    bool fullscreen = false;
    bool quiet = false;  // no sound from the PC speaker
    Presentation presentation = Presentation::Automatic;
};

}  // namespace host
