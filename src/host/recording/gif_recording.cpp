// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/recording/gif_recording.h"

#include <algorithm>

#include "host/common/frame_renderer.h"
#include "pc/machine.h"

namespace host {
namespace {

// The smallest area holding every dot where the two pictures of one size differ; the whole
// picture when there is nothing before it.
Area changedArea(const Image& before, const Image& after) {
    if (before.width != after.width || before.height != after.height)
        return {0, 0, after.width, after.height};
    int left = after.width, right = -1, top = after.height, bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        const Pixel* a = &before.at(0, y);
        const Pixel* b = &after.at(0, y);
        if (std::equal(a, a + after.width, b)) continue;
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < after.width; ++x) {
            if (a[x] == b[x]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0) return {0, 0, 1, 1};  // the same picture again: one dot of it
    return {left, top, right - left + 1, bottom - top + 1};
}

// `picture` in an animation of `width` x `height`. A screen of 40 columns (360 dots) fills the
// monitor as one of 80 does, each dot twice as wide; any other size is drawn from the top
// left, on black.
Image fitted(const Image& picture, int width, int height) {
    if (picture.width == width && picture.height == height) return picture;
    const int widen = picture.width * 2 == width ? 2 : 1;
    Image fit(width, height);
    for (int y = 0; y < std::min(height, picture.height); ++y)
        for (int x = 0; x < std::min(width, picture.width * widen); ++x)
            fit.at(x, y) = picture.at(x / widen, y);
    return fit;
}

}  // namespace

void GifRecording::take(const pc::Machine& machine) {
    if (!error().empty()) return;  // a failed file records no more
    take(renderScreen(machine), machine.now());
}

void GifRecording::take(Image picture, pc::Duration at) {
    // The first picture stands for the run from its start.
    const int64_t step = frame_ || latest_ ? at / kStep : 0;
    if (latest_ && step <= latest_->step) {
        latest_->picture = std::move(picture);
        return;
    }
    settleLatest();
    latest_ = Shown{std::move(picture), step};
}

void GifRecording::settleLatest() {
    if (!latest_) return;
    if (!frame_) {
        frame_ = std::move(latest_);
    } else if (!(latest_->picture == frame_->picture)) {
        write(*frame_, latest_->step - frame_->step);
        frame_ = std::move(latest_);
    }
    latest_.reset();
}

void GifRecording::write(const Shown& frame, int64_t steps) {
    Image picture = fitted(frame.picture, width_, height_);
    constexpr int64_t kHundredthsAStep = kStep / std::chrono::milliseconds(10);
    writer_.add(picture, changedArea(written_, picture),
                static_cast<unsigned>(steps * kHundredthsAStep));
    written_ = std::move(picture);
}

bool GifRecording::finish(const pc::Machine& machine) {
    return finish(renderScreen(machine), machine.now());
}

bool GifRecording::finish(Image picture, pc::Duration at) {
    take(std::move(picture), at);
    const int64_t end = at / kStep;
    settleLatest();
    if (frame_) write(*frame_, end - frame_->step + kLastHeld / kStep);
    frame_.reset();
    return writer_.close();
}

}  // namespace host
