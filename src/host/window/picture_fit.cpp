// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/picture_fit.h"

#include <algorithm>

namespace host {
namespace {

// 720x400 stretched to 4:3 keeps its width: 720 x 540.
constexpr int kFourThreeHeight = kFrameWidth * 3 / 4;

// Halves the leftover space with integer division, so an odd pixel goes to the right or bottom:
// 481 spare columns leave 240 on the left and 241 on the right.
Rect centred(Size output, int width, int height) {
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

}  // namespace

Size pictureSize(int scale, Aspect aspect) {
    const int height = aspect == Aspect::Square ? kFrameHeight : kFourThreeHeight;
    return {kFrameWidth * scale, height * scale};
}

int largestFittingScale(Size workArea, Aspect aspect) {
    const Size one = pictureSize(1, aspect);
    // Whole division gives 0 for a work area smaller than the picture, hence the floor of 1. At
    // 4:3, 1920x1053 gives min(2, 1) = 1.
    return std::max(1, std::min(workArea.width / one.width, workArea.height / one.height));
}

Rect fitPicture(Size output, Aspect aspect) {
    if (output.width <= 0 || output.height <= 0) return {};
    if (aspect == Aspect::Square) {
        const int scale = std::min(output.width / kFrameWidth, output.height / kFrameHeight);
        if (scale >= 1) return centred(output, kFrameWidth * scale, kFrameHeight * scale);
    }
    // The largest area of the picture's shape: limited by the width or by the height.
    const Size shape = pictureSize(1, aspect);
    // Cross-multiplying compares the two shapes without rounding. At 4:3 in 1920x1080, 1920 * 540
    // exceeds 1080 * 720, so the height limits and the width becomes 1080 * 720 / 540 = 1440.
    if (static_cast<long>(output.width) * shape.height <=
        static_cast<long>(output.height) * shape.width) {
        return centred(
            output, output.width,
            static_cast<int>(static_cast<long>(output.width) * shape.height / shape.width));
    }
    return centred(output,
                   static_cast<int>(static_cast<long>(output.height) * shape.width / shape.height),
                   output.height);
}

}  // namespace host
