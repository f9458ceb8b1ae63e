// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/linear_filter.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

constexpr unsigned kWhole = 256;

}  // namespace

std::vector<LinearTap> linearTaps(int placed, int length, int from, int to) {
    std::vector<LinearTap> taps;
    if (placed <= 0 || length <= 0) return taps;
    taps.reserve(static_cast<size_t>(std::max(0, to - from)));
    // The centre of output pixel i falls at (i + 0.5) * length / placed in the picture, between
    // the centres of dots floor(u - 0.5) and the next: in units of 1 / (2 * placed) that is
    // (2i + 1) * length - placed.
    const long unit = 2L * placed;
    for (int i = from; i < to; ++i) {
        const long position = (2L * i + 1) * length - placed;
        long dot = position >= 0 ? position / unit : -((-position + unit - 1) / unit);
        const long rest = position - dot * unit;
        unsigned weight = static_cast<unsigned>((rest * kWhole + unit / 2) / unit);
        if (weight == kWhole) {
            ++dot;
            weight = 0;
        }
        LinearTap tap;
        tap.first = static_cast<int>(std::clamp(dot, 0L, length - 1L));
        tap.second = static_cast<int>(std::clamp(dot + 1, 0L, length - 1L));
        tap.weight = tap.first == tap.second ? 0 : weight;
        taps.push_back(tap);
    }
    return taps;
}

void stretchRow(const Pixel* row, const std::vector<LinearTap>& columns, uint32_t* out) {
    // The picture's own width (4:3 at scale 1): each column its dot, nothing to mix.
    if (!columns.empty() && columns.front().first == 0 &&
        columns.back().first + 1 == static_cast<int>(columns.size()) &&
        columns.back().weight == 0 &&
        std::all_of(columns.begin(), columns.end(),
                    [](const LinearTap& t) { return t.weight == 0; })) {
        for (size_t i = 0; i < columns.size(); ++i)
            out[i] = 0xFF000000u | uint32_t{row[i].red} << 16 | uint32_t{row[i].green} << 8 |
                     row[i].blue;
        return;
    }
    for (const LinearTap& tap : columns) {
        const Pixel a = row[tap.first], b = row[tap.second];
        const unsigned w = tap.weight, v = kWhole - w;
        const auto channel = [&](uint8_t x, uint8_t y) {
            return (x * v + y * w + kWhole / 2) / kWhole;
        };
        *out++ = 0xFF000000u | channel(a.red, b.red) << 16 | channel(a.green, b.green) << 8 |
                 channel(a.blue, b.blue);
    }
}

void blendRows(const uint32_t* a, const uint32_t* b, unsigned weight, uint32_t* out, size_t count) {
    if (weight == 0) {
        std::memcpy(out, a, count * sizeof(uint32_t));
        return;
    }
    // Byte by byte, so that the compiler may do many at once.
    const auto* x = reinterpret_cast<const uint8_t*>(a);
    const auto* y = reinterpret_cast<const uint8_t*>(b);
    auto* z = reinterpret_cast<uint8_t*>(out);
    const uint16_t w = static_cast<uint16_t>(weight), v = static_cast<uint16_t>(kWhole - weight);
    for (size_t i = 0; i < count * sizeof(uint32_t); ++i)
        z[i] = static_cast<uint8_t>((x[i] * v + y[i] * w + kWhole / 2) >> 8);
}

}  // namespace host
