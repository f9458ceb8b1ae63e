// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture stretched smoothly on the CPU, as a GPU's linear texture filter (GL_LINEAR with
// its edges clamped) stretches it: each output pixel's centre mapped into the picture lies
// between two of its dots, and takes from each by its nearness, in 256ths. Separable: a row is
// stretched across once, then two stretched rows are blended for each output row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/common/image.h"

namespace host {

// Where an output pixel samples: between dots `first` and `second`, `weight`/256 of the way.
struct LinearTap {
    int first = 0, second = 0;
    unsigned weight = 0;
};

// The taps of output offsets [from, to) of a place `placed` pixels long that shows a picture
// `length` dots long.
std::vector<LinearTap> linearTaps(int placed, int length, int from, int to);

// A picture row stretched across: one 32-bit pixel (0xFFRRGGBB) for each column tap.
void stretchRow(const Pixel* row, const std::vector<LinearTap>& columns, uint32_t* out);

// Two stretched rows blended byte by byte, `weight`/256 of the way from `a` to `b`.
void blendRows(const uint32_t* a, const uint32_t* b, unsigned weight, uint32_t* out, size_t count);

}  // namespace host
