#include <gtest/gtest.h>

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

class WindowPixels : public test::WindowFixture, public ::testing::WithParamInterface<int> {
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

// What the window shows is the screenshot renderer's frame, each dot scale x scale pixels,
// the first picture and a later one that changed in a few rows.
TEST_P(WindowPixels, TheWindowShowsTheRenderersFramePixelForPixel) {
    const int scale = GetParam();
    open(scale);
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

INSTANTIATE_TEST_SUITE_P(Scales, WindowPixels, ::testing::Values(1, 2));

// The mouse over a cell moves the driver's pointer there, in units of 8 a cell, and the window
// draws the pointer as the driver does: the cell's colours inverted.
TEST_F(WindowPixels, TheMousePointerIsTheCellWithItsColoursInverted) {
    open(2);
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

}  // namespace
