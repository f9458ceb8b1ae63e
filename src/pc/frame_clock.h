// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The VGA's frame timing in the text modes: where the beam is in its ~70.09 Hz frame at a moment
// of machine time, and how many frames have begun. Frames follow one another from an origin
// that can be moved, because a real VGA's phase against anything outside it (a key press) is
// arbitrary; the count goes on across a move, as the adapter's own counters do.

#include <cstdint>

#include "pc/clock.h"
#include "pc/machine_inside.h"

namespace pc {

// 28.322 MHz dot clock, 900 dots a line, 449 lines a frame (about 70.09 Hz); the vertical
// retrace takes two lines at the start of each frame.
constexpr Duration kFramePeriod{14'268'060};
constexpr Duration kRetraceLength{63'555};

class FrameClock {
  public:
    // How far into its frame the moment `t` is.
    Duration phase(Duration t) const {
        const Duration p = (t - origin_) % kFramePeriod;
        return p < Duration{0} ? p + kFramePeriod : p;
    }
    Duration frameStart(Duration t) const { return t - phase(t); }
    Duration nextFrameStart(Duration t) const { return frameStart(t) + kFramePeriod; }
    bool inRetrace(Duration t) const { return phase(t) < kRetraceLength; }
    // The number of the frame that `t` lies in, counted from the first at start-up (0): what
    // the blink counters count.
    int64_t frameNumber(Duration t) const {
        const Duration since = t - origin_;
        return originFrame_ + since / kFramePeriod - (since % kFramePeriod < Duration{0} ? 1 : 0);
    }
    // When frame `frame` begins (its retrace starts), as the frames now follow one another.
    Duration frameStartOf(int64_t frame) const {
        return origin_ + (frame - originFrame_) * kFramePeriod;
    }
    // The next change of the retrace signal after `t`.
    Duration nextRetraceEdge(Duration t) const {
        return inRetrace(t) ? frameStart(t) + kRetraceLength : nextFrameStart(t);
    }
    // A frame (and its retrace) begins at `t`, the next in the count unless one began there
    // anyway; the frames after it follow at the usual rate.
    void startFrameAt(Duration t) {
        originFrame_ = frameNumber(t) + (phase(t) == Duration{0} ? 0 : 1);
        origin_ = t;
    }

  private:
    Duration origin_{0};
    int64_t originFrame_ = 0;  // the number of the frame that begins at origin_
};

}  // namespace pc
