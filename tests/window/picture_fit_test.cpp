// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/picture_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace host {
// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of Rect and Size; elsewhere a failed check would not use them.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}
}  // namespace host

namespace {

using host::Aspect;

// Square at 1439x800: 1439 / 720 allows only scale 1, so the picture is 720x400 at x = (1439 -
// 720) / 2 = 359, rounded down, and y = 200. 4:3 takes fractional scales: 1920x1080 gives a width
// of 1080 * 4 / 3 = 1440 and x = 240. An empty output gives an empty rectangle.
TEST(PictureFit, ThePictureSitsCentredAtItsAspectInAnyOutput) {
    struct Case {
        host::Size output;
        Aspect aspect;
        host::Rect expected;
    };
    const Case cases[] = {
        // Square: the largest whole scale, centred on black.
        {{720, 400}, Aspect::Square, {0, 0, 720, 400}},
        {{1440, 800}, Aspect::Square, {0, 0, 1440, 800}},
        {{1439, 800}, Aspect::Square, {359, 200, 720, 400}},
        {{1920, 1080}, Aspect::Square, {240, 140, 1440, 800}},
        {{3840, 2160}, Aspect::Square, {120, 80, 3600, 2000}},  // HiDPI: output pixels count
        {{2000, 400}, Aspect::Square, {640, 0, 720, 400}},
        // Below scale 1 the picture shrinks evenly rather than being cut.
        {{360, 400}, Aspect::Square, {0, 100, 360, 200}},
        {{720, 200}, Aspect::Square, {180, 0, 360, 200}},
        // 4:3: the largest 4:3 area, by the height or by the width.
        {{720, 540}, Aspect::FourThree, {0, 0, 720, 540}},
        {{1920, 1080}, Aspect::FourThree, {240, 0, 1440, 1080}},
        {{800, 1000}, Aspect::FourThree, {0, 200, 800, 600}},
        {{1024, 768}, Aspect::FourThree, {0, 0, 1024, 768}},
        {{0, 0}, Aspect::Square, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::fitPicture(c.output, c.aspect), c.expected)
            << c.output.width << "x" << c.output.height
            << (c.aspect == Aspect::Square ? " square" : " 4:3");
    }
}

TEST(PictureFit, TheDefaultScaleIsTheLargestThatFitsTheWorkArea) {
    struct Case {
        host::Size workArea;
        Aspect aspect;
        int scale;
        host::Size window;
    };
    const Case cases[] = {
        {{1920, 1050}, Aspect::Square, 2, {1440, 800}},
        {{2560, 1400}, Aspect::Square, 3, {2160, 1200}},
        {{3840, 2120}, Aspect::Square, 5, {3600, 2000}},
        {{1920, 1050}, Aspect::FourThree, 1, {720, 540}},
        {{2560, 1400}, Aspect::FourThree, 2, {1440, 1080}},
        {{1024, 768}, Aspect::Square, 1, {720, 400}},
        {{640, 480}, Aspect::Square, 1, {720, 400}},  // never below 1
        // A full-HD screen with no panel holds the 4:3 picture at scale 2; a panel takes it.
        {{1920, 1080}, Aspect::FourThree, 2, {1440, 1080}},
        {{1920, 1053}, Aspect::FourThree, 1, {720, 540}},
        // Exactly the picture fits; a pixel less in either direction does not.
        {{1440, 800}, Aspect::Square, 2, {1440, 800}},
        {{1440, 799}, Aspect::Square, 1, {720, 400}},
        {{1439, 800}, Aspect::Square, 1, {720, 400}},
    };
    for (const Case& c : cases) {
        const int scale = host::largestFittingScale(c.workArea, c.aspect);
        EXPECT_EQ(scale, c.scale) << c.workArea.width << "x" << c.workArea.height;
        EXPECT_EQ(host::pictureSize(scale, c.aspect), c.window);
    }
}

}  // namespace
