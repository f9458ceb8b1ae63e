// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A run as an animated GIF: the pictures the VGA shows, each frame in its own colours as the
// DAC gives them (fades too), timed by the machine's clock. The ~70 Hz frames are gathered into
// steps of 20 ms, counted from the start of the run, so that the delays add up to the run's
// time however many frames there are; the last picture of a step stands for it, and steps that
// show the same picture are one frame. (Browsers show a frame of 10 ms or less for 100 ms: at
// 20 ms a fade keeps its pace.) A screen of 40 columns is shown twice as wide, as on the
// monitor. The run's end is an instant: its last picture is held two
// seconds more before the animation begins again. Only what changed since the frame before is
// stored.

#include <chrono>
#include <optional>
#include <string>

#include "host/common/image.h"
#include "host/recording/gif_writer.h"
#include "pc/clock.h"

namespace pc {
class Machine;
}

namespace host {

class GifRecording {
  public:
    static constexpr pc::Duration kStep = std::chrono::milliseconds(20);
    static constexpr pc::Duration kLastHeld = std::chrono::seconds(2);

    // An animation of `width` x `height`: by default a text mode's picture as the frame
    // renderer makes it.
    explicit GifRecording(int width = 720, int height = 400) : width_(width), height_(height) {}

    // Creates the file; false, with the reason in `error`, when it cannot.
    bool open(const std::string& path, std::string* error) { return writer_.open(path, error); }
    // A picture the screen shows from now on.
    void take(const pc::Machine& machine);
    // The picture shown from `at` on.
    void take(Image picture, pc::Duration at);
    // The run ends with the machine's screen as it is now (the picture a screenshot takes).
    // False, with the reason in error(), when the file could not be written whole; it is
    // then removed.
    bool finish(const pc::Machine& machine);
    bool finish(Image picture, pc::Duration at);
    // Removes the file.
    void discard() { writer_.discard(); }

    const std::string& error() const { return writer_.error(); }

  private:
    struct Shown {
        Image picture;
        int64_t step = 0;  // the step it is shown from
    };
    void settleLatest();
    void write(const Shown& frame, int64_t steps);

    int width_, height_;
    GifWriter writer_;
    std::optional<Shown> frame_;   // the frame being shown, not yet written: its end is unknown
    std::optional<Shown> latest_;  // the last picture; a later one in its step replaces it
    Image written_;                // what the frames written so far show
};

}  // namespace host
