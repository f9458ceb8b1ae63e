// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/colour.h"

#include <array>
#include <cstring>

namespace host {
namespace {

constexpr std::array<Rgb8, 16> kVgaColours{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// Text colour numbers follow the PC's order (blue is 1); SGR's follow red, green, yellow, blue.
constexpr std::array<uint8_t, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

int distance2(Rgb8 a, Rgb8 b) {
    int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    // Weighted so that the eye's sensitivity to green counts.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

constexpr std::array<uint8_t, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

int nearestCubeLevel(uint8_t v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
    return best;
}

// The nearest of the 6x6x6 cube and the 24 greys; the first 16 are left out because every
// terminal theme shows them differently.
uint32_t nearest256(Rgb8 c) {
    int r = nearestCubeLevel(c.red), g = nearestCubeLevel(c.green), b = nearestCubeLevel(c.blue);
    Rgb8 cube{kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]};
    uint32_t best = static_cast<uint32_t>(16 + 36 * r + 6 * g + b);
    int bestDistance = distance2(c, cube);
    for (int i = 0; i < 24; ++i) {
        auto v = static_cast<uint8_t>(8 + 10 * i);
        int d = distance2(c, {v, v, v});
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<uint32_t>(232 + i);
        }
    }
    return best;
}

int nearest16(Rgb8 c) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (distance2(c, kVgaColours[i]) < distance2(c, kVgaColours[best])) best = i;
    return best;
}

// Searching the nearest colour for every cell of every frame would cost more than drawing it;
// a screen holds few distinct colours, so each search is remembered.
template <typename Search>
uint32_t remembered(Rgb8 c, Search search) {
    struct Slot {
        uint32_t key = 0xFFFFFFFF;
        uint32_t value = 0;
    };
    thread_local std::array<Slot, 1024> slots;
    uint32_t key = static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue);
    Slot& slot = slots[(key * 2654435761u) >> 22];
    if (slot.key != key) slot = {key, search(c)};
    return slot.value;
}

}  // namespace

Rgb8 mixRgb(Rgb8 a, Rgb8 b, uint8_t shareOfA) {
    auto m = [shareOfA](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>((x * shareOfA + y * (255 - shareOfA) + 127) / 255);
    };
    return {m(a.red, b.red), m(a.green, b.green), m(a.blue, b.blue)};
}

int ansiIndex(int textColour) {
    return kPcToAnsi[textColour & 7] | (textColour & 8);
}

Rgb8 defaultTextColour(int textColour) {
    return kVgaColours[textColour & 15];
}

ColourMode resolveColourMode(ColourMode requested, const char* colorterm, const char* term) {
    if (requested != ColourMode::Auto) return requested;
    if (colorterm &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourMode::TrueColour;
    if (term && std::strstr(term, "256")) return ColourMode::Colours256;
    return ColourMode::Colours16;
}

TermColour quantise(Rgb8 c, int textColour, ColourMode mode) {
    switch (mode) {
        case ColourMode::Auto:
        case ColourMode::TrueColour:
            return {TermColour::Kind::Direct,
                    static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue)};
        case ColourMode::Colours256:
            return {TermColour::Kind::Index256, remembered(c, nearest256)};
        case ColourMode::Colours16:
            return {TermColour::Kind::Index16,
                    remembered(c, [](Rgb8 x) { return static_cast<uint32_t>(nearest16(x)); })};
        case ColourMode::Ansi:
            // The theme's colour for the attribute's number; a colour faded to black still
            // shows black, so a faded-out screen is dark.
            if (c == Rgb8{}) return {TermColour::Kind::Index16, 0};
            return {TermColour::Kind::Index16, static_cast<uint32_t>(textColour & 15)};
        case ColourMode::Palette:
            // The terminal's entry holds the colour itself.
            return {TermColour::Kind::Index16, static_cast<uint32_t>(textColour & 15)};
        case ColourMode::Mono:  // the cell's reverse video and bold say it
            return {};
    }
    return {};
}

void appendSgrColour(std::string& out, TermColour c, bool background) {
    switch (c.kind) {
        case TermColour::Kind::Default:
            out += background ? "49" : "39";
            break;
        case TermColour::Kind::Index16: {
            int base = background ? 40 : 30;
            if (c.value & 8) base += 60;
            out += std::to_string(base + kPcToAnsi[c.value & 7]);
            break;
        }
        case TermColour::Kind::Mix:  // the frame writer sends its entry's index instead
            break;
        case TermColour::Kind::Index256:
            out += background ? "48;5;" : "38;5;";
            out += std::to_string(c.value);
            break;
        case TermColour::Kind::Direct:
            out += background ? "48;2;" : "38;2;";
            out += std::to_string(c.value >> 16 & 0xFF);
            out += ';';
            out += std::to_string(c.value >> 8 & 0xFF);
            out += ';';
            out += std::to_string(c.value & 0xFF);
            break;
    }
}

}  // namespace host
