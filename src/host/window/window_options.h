#pragma once
// How the window host shows the machine: the command line's --window options.

namespace host {

// Square: each VGA dot an integer number of pixels, so nothing shimmers. FourThree: the 720x400
// frame stretched to the 4:3 shape a CRT gave it, with linear filtering.
enum class Aspect { Square, FourThree };

struct WindowOptions {
    int scale = 0;  // 0: the largest that fits the desktop's usable area (at least 1)
    Aspect aspect = Aspect::Square;
    bool fullscreen = false;
    bool quiet = false;  // no sound from the PC speaker
};

}  // namespace host
