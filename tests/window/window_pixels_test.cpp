// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "host/common/frame_renderer.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "window_fixture.h"

namespace {

// A screen with colours, a changed DAC entry and the cursor on it.
void drawSomething(pc::Machine& machine) {
    pc::textbackground(1);
    pc::textcolor(14);
    pc::clrscr();
    pc::gotoxy(3, 2);
    pc::cprintf("Handle :: [Blue Lynx]");
    pc::textcolor(12);
    pc::gotoxy(30, 20);
    pc::cprintf("\xC4\xC4\xC4 ALL FIELDS MUST BE COMPLETED! \xDB\xB1");
    pc::outportb(0x3C8, 1);  // the blue background's colour table entry
    pc::outportb(0x3C9, 10);
    pc::outportb(0x3C9, 20);
    pc::outportb(0x3C9, 40);
    machine.markScreenChanged();
}

const char* nameOf(host::Presentation presentation) {
    return presentation == host::Presentation::Renderer ? "Renderer" : "Surface";
}

class WindowPixelsBase : public test::WindowFixture {
  protected:
    // Every pixel of the window is the frame's dot under it.
    void expectTheFrame(int scale) {
        const host::Image frame = host::renderScreen(*machine);
        const host::Image window = host->view().readPixels();
        ASSERT_EQ(window.width, 720 * scale);
        ASSERT_EQ(window.height, 400 * scale);
        int wrong = 0;
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                if (!(window.at(x, y) == frame.at(x / scale, y / scale)) && wrong++ < 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " differs from the frame's "
                                  << x / scale << "," << y / scale;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

// At scale 1 and 2, through SDL's renderer and painted into the window's surface.
class WindowPixels : public WindowPixelsBase,
                     public ::testing::WithParamInterface<std::tuple<int, host::Presentation>> {};

class WindowPresentations : public WindowPixelsBase,
                            public ::testing::WithParamInterface<host::Presentation> {};

// What the window shows is the screenshot renderer's frame, each dot scale x scale pixels,
// the first picture and a later one that changed in a few rows.
TEST_P(WindowPixels, TheWindowShowsTheRenderersFramePixelForPixel) {
    const auto [scale, presentation] = GetParam();
    open(scale, host::Aspect::Square, presentation);
    ASSERT_EQ(host->view().paintsSurface(), presentation == host::Presentation::Surface);
    drawSomething(*machine);
    host->present(*machine);
    expectTheFrame(scale);
    // Not a blank picture: the background is the DAC's new colour.
    EXPECT_EQ(host->view().readPixels().at(0, 0), (host::Pixel{40, 80, 161}));

    pc::gotoxy(40, 12);
    pc::textcolor(15);
    pc::cprintf("\xDB new \xB2");
    pc::gotoxy(1, 25);
    pc::cprintf("bottom");
    host->present(*machine);
    expectTheFrame(scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowPixels,
                         ::testing::Combine(::testing::Values(1, 2),
                                            ::testing::Values(host::Presentation::Renderer,
                                                              host::Presentation::Surface)),
                         [](const auto& test) {
                             return nameOf(std::get<1>(test.param)) + std::string("Scale") +
                                    std::to_string(std::get<0>(test.param));
                         });

// The mouse over a cell moves the driver's pointer there, in units of 8 a cell, and the window
// draws the pointer as the driver does: the cell's colours inverted.
TEST_P(WindowPresentations, TheMousePointerIsTheCellWithItsColoursInverted) {
    open(2, host::Aspect::Square, GetParam());
    drawSomething(*machine);
    pc::REGS r{};
    r.x.ax = 0;
    pc::int86(0x33, &r, &r);
    r.x.ax = 1;  // show the pointer
    pc::int86(0x33, &r, &r);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 14 * 9 * 2 + 5;  // column 14, row 1 (0-based), at scale 2
    motion.motion.y = 1 * 16 * 2 + 7;
    push(motion);
    host->wait(*machine, machine->now() + pc::kFramePeriod * 2, pc::WaitReason::Time);
    EXPECT_EQ(machine->mouse().x, 14 * 8);
    EXPECT_EQ(machine->mouse().y, 1 * 8);

    const host::Image shown = host->view().readPixels();
    const host::Image plain = host::renderScreen(*machine);
    // The cell holds 'B' yellow on blue; under the pointer it is blue-ish on yellow's inverse:
    // attribute 0x1E becomes (0x1E & 0x77) ^ 0x77 = 0x61, brown on blue's inverse.
    const host::Pixel corner = shown.at(14 * 18, 1 * 32);
    EXPECT_FALSE(corner == plain.at(14 * 9, 16)) << "no pointer drawn in the cell";
    EXPECT_EQ(shown.at(13 * 18, 32), plain.at(13 * 9, 16)) << "the next cell changed";
    EXPECT_EQ(corner, (host::Pixel{170, 85, 0}));  // background 6: brown
    EXPECT_EQ(pc::peekb(0xB800, (1 * 80 + 14) * 2 + 1), 0x1E) << "the pointer is not in memory";

    // The program hides its pointer: the window shows the cell plain at the next retrace,
    // though nothing else changed on the screen.
    r.x.ax = 2;
    pc::int86(0x33, &r, &r);
    host->wait(*machine, machine->now() + pc::kFramePeriod * 2, pc::WaitReason::Time);
    EXPECT_EQ(host->view().readPixels().at(14 * 18, 32), plain.at(14 * 9, 16));
}

// The cursor and blinking text change in the window at each phase of the blink, only their
// rows drawn again: the window is the whole frame of that moment all the same, and text that
// changed without a present (never the case in a run) is not drawn by a blink alone.
TEST_P(WindowPresentations, TheBlinkRedrawsTheRowsThatBlink) {
    open(2, host::Aspect::Square, GetParam());
    drawSomething(*machine);
    pc::gotoxy(10, 8);
    pc::textattr(0x80 | 0x1F);  // blinking white on blue
    pc::cprintf("blinking");
    pc::gotoxy(5, 22);                                                       // the cursor below it
    machine->idle(machine->now() + pc::kFramePeriod, pc::WaitReason::Time);  // presented
    ASSERT_FALSE(machine->screenChanged());
    expectTheFrame(2);
    ASSERT_EQ(host::blinkingRows(*machine), (std::pair{7, 22}));

    bool cursorSeen[2] = {}, textSeen[2] = {};
    for (int phase = 0; phase < 5; ++phase) {
        const int64_t next = host::nextBlinkChange(machine->frameNumber());
        machine->idle(next * pc::kFramePeriod + pc::kFramePeriod / 2, pc::WaitReason::Time);
        ASSERT_EQ(machine->frameNumber(), next);
        expectTheFrame(2);
        const host::Image window = host->view().readPixels();
        // The cursor's scan lines in its blank cell; the 'b' of the blinking text.
        bool cursorShown = false;
        for (int y = 21 * 32; y < 22 * 32; ++y)
            cursorShown |= window.at(4 * 18, y) == (host::Pixel{255, 255, 85});
        cursorSeen[cursorShown] = true;
        textSeen[window.at(9 * 18 + 2, 7 * 32 + 4) == (host::Pixel{255, 255, 255})] = true;
    }
    EXPECT_TRUE(cursorSeen[0] && cursorSeen[1]) << "the cursor did not blink";
    EXPECT_TRUE(textSeen[0] && textSeen[1]) << "the text did not blink";

    // A row outside the blinking band, changed behind the machine's back, stays as shown.
    const host::Image before = host->view().readPixels();
    machine->memory().write8(0xB8000 + (0 * 80 + 0) * 2, 'X');
    machine->idle((host::nextBlinkChange(machine->frameNumber()) + 1) * pc::kFramePeriod,
                  pc::WaitReason::Time);
    EXPECT_EQ(host->view().readPixels().at(2, 4), before.at(2, 4));
}

INSTANTIATE_TEST_SUITE_P(Presentations, WindowPresentations,
                         ::testing::Values(host::Presentation::Renderer,
                                           host::Presentation::Surface),
                         [](const auto& test) { return std::string(nameOf(test.param)); });

}  // namespace
