// SPDX-License-Identifier: GPL-2.0-or-later
// The palette colour mode, fed into a terminal that keeps a palette (libvterm, with OSC 4 and
// OSC 104 as xterm reads them): at every frame the terminal shows the emulated screen's colours,
// and a change of colours sends the changed entries alone.

#include <gtest/gtest.h>

#include "app/main_routine.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/palette_codes.h"
#include "pc/run_stopped.h"
#include "support/terminal_recording_host.h"
#include "support/test_machine.h"
#include "terminal_vterm_screen.h"

namespace {

using host::ColourMode;

uint32_t rgbOf(VTermColor c) {
    return c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue;
}
uint32_t rgbOf(host::Rgb8 c) {
    return c.red << 16 | c.green << 8 | c.blue;
}

// Cells whose shown colours differ from the emulated screen's (foreground only under a glyph).
int wrongCells(const test::VtermScreen& vterm, const host::ScreenImage& image) {
    int wrong = 0;
    for (int r = 0; r < image.rows; ++r)
        for (int c = 0; c < image.columns; ++c) {
            const host::ScreenCell& want = image.at(c, r);
            VTermScreenCell got = vterm.cell(c, r);
            bool ok = rgbOf(vterm.rgb(got.bg)) == rgbOf(want.backgroundRgb);
            if (vterm.glyph(c, r) != U' ')
                ok = ok && rgbOf(vterm.rgb(got.fg)) == rgbOf(want.foregroundRgb);
            if (!ok) ++wrong;
        }
    return wrong;
}

// The program from its start-up report to the role menu, where Esc ends it: the report's fade
// out, the 80x50 title picture faded in and out, the form faded in.
TEST(PaletteMode, EveryFrameOfTheRealProgramShowsTheDacsColours) {
    pc::VirtualClock clock;
    test::TerminalRecordingHost host(ColourMode::Palette, 80, 50,
                                     {test::kEnter, test::kEnter, test::kEsc});
    test::VtermScreen vterm(80, 50);
    vterm.keepPalette();
    vterm.feed(host::enterSequence());
    int frames = 0, framesWithWrongCells = 0, titleSteps = 0, titleStepsDrawingCells = 0;
    host.onFrame = [&](pc::Machine& machine, const std::string& bytes, size_t keys) {
        vterm.damaged.clear();
        vterm.feed(bytes);
        ++frames;
        if (wrongCells(vterm, host::captureScreen(machine)) > 0) ++framesWithWrongCells;
        // The title's fade steps after its first frame: colours change, cells do not.
        if (keys == 1 && machine.vga().rows == 50 && ++titleSteps > 1 && !vterm.damaged.empty())
            ++titleStepsDrawingCells;
    };
    pc::Machine machine(test::TestMachine::defaultProfile(), clock, &host);
    kvxMain();
    EXPECT_GT(frames, 4 * 64) << "four fades";
    EXPECT_EQ(framesWithWrongCells, 0);
    EXPECT_GE(titleSteps, 64);
    EXPECT_EQ(titleStepsDrawingCells, 0);
    EXPECT_GT(vterm.paletteSets, 4 * 60);
}

// Terminal cells that look unlike truecolor mode's frame: another glyph, or other colours in
// the upper or the lower half (a blank and an upper half block in one colour look the same).
int cellsUnlike(const test::VtermScreen& vterm, const host::TermFrame& truecolour) {
    int unlike = 0;
    for (int r = 0; r < truecolour.rows; ++r)
        for (int c = 0; c < truecolour.columns; ++c) {
            const host::TermCell& want = truecolour.at(c, r);
            VTermScreenCell got = vterm.cell(c, r);
            const char32_t glyph = vterm.glyph(c, r);
            const uint32_t bg = rgbOf(vterm.rgb(got.bg)), fg = rgbOf(vterm.rgb(got.fg));
            const bool halves = glyph == U'\u2580' || glyph == U' ';
            const bool wantHalves = want.glyph == U'\u2580' || want.glyph == U' ';
            bool ok;
            if (halves && wantHalves) {
                auto upper = [](char32_t g, uint32_t f, uint32_t b) { return g == U' ' ? b : f; };
                ok = bg == want.background.value &&
                     upper(glyph, fg, bg) ==
                         upper(want.glyph, want.foreground.value, want.background.value);
            } else {
                ok = glyph == want.glyph && bg == want.background.value &&
                     fg == want.foreground.value;
            }
            if (!ok) ++unlike;
        }
    return unlike;
}

// At 80x25 the title is shown at half height: a shaded cell mixes two colours, which get
// palette entries of their own (from 16 on). Every fade step shows what truecolor mode shows,
// by setting entries alone; the terminal's palette is put back whole at the end.
TEST(PaletteMode, TheHalfHeightTitleFadesThroughEntriesOfItsOwn) {
    pc::VirtualClock clock;
    test::TerminalRecordingHost host(ColourMode::Palette, 80, 25,
                                     {test::kEnter, test::kEnter, test::kEsc});
    test::VtermScreen vterm(80, 25);
    vterm.keepPalette();
    vterm.feed(host::enterSequence());
    int titleSteps = 0, stepsUnlikeTruecolour = 0, stepsDrawingCells = 0;
    bool upperEntriesUsed = false;
    host.onFrame = [&](pc::Machine& machine, const std::string& bytes, size_t keys) {
        vterm.damaged.clear();
        vterm.feed(bytes);
        if (machine.vga().rows != 50 || keys > 2) return;
        const host::TermFrame truecolour =
            host::layoutScreen(host::captureScreen(machine), 80, 25, ColourMode::TrueColour);
        if (cellsUnlike(vterm, truecolour) > 0) ++stepsUnlikeTruecolour;
        if (++titleSteps > 1 && !vterm.damaged.empty() && keys == 1) ++stepsDrawingCells;
        for (int r = 0; r < 25 && !upperEntriesUsed; ++r)
            for (int c = 0; c < 80; ++c) {
                VTermColor bg = vterm.cell(c, r).bg;
                if (VTERM_COLOR_IS_INDEXED(&bg) && bg.indexed.idx >= 16) upperEntriesUsed = true;
            }
    };
    pc::Machine machine(test::TestMachine::defaultProfile(), clock, &host);
    kvxMain();
    EXPECT_GE(titleSteps, 2 * 64) << "the title's fade in and out";
    EXPECT_EQ(stepsUnlikeTruecolour, 0);
    EXPECT_EQ(stepsDrawingCells, 0) << "the fade-in changes entries, not cells";
    EXPECT_TRUE(upperEntriesUsed);
    vterm.feed(host::kPaletteReset);
    EXPECT_TRUE(vterm.paletteIsInitial());
}

struct Fixture {
    pc::Vga vga;
    std::unique_ptr<pc::Memory> memory = std::make_unique<pc::Memory>();
    test::VtermScreen vterm{80, 25};
    host::FrameWriter writer;

    Fixture() {
        for (int i = 0; i < 16; ++i) {
            vga.palette[i] = static_cast<uint8_t>(i);
            vga.dac[i] = {static_cast<uint8_t>(i * 4), static_cast<uint8_t>(63 - i * 4),
                          static_cast<uint8_t>(i * 2)};
        }
        for (int i = 0; i < 80 * 25; ++i) {  // every colour pair, with a lit glyph
            memory->write8(0xB8000 + 2 * i, 0xDB);
            memory->write8(0xB8000 + 2 * i + 1, static_cast<uint8_t>(i % 128));
        }
        vga.fontBlocks[0][0xDB * pc::Vga::kGlyphBytes] = 0xFF;
        vterm.keepPalette();
    }
    std::string show() {
        vterm.damaged.clear();
        std::string bytes = writer.update(
            host::layoutScreen(host::captureScreen(vga, *memory), 80, 25, ColourMode::Palette));
        vterm.feed(bytes);
        return bytes;
    }
};

TEST(PaletteMode, AColourChangeSendsThatEntryAndNoCell) {
    Fixture f;
    f.show();
    ASSERT_EQ(wrongCells(f.vterm, host::captureScreen(f.vga, *f.memory)), 0);
    const int setsBefore = f.vterm.paletteSets;
    f.vga.dac[5] = {1, 2, 3};
    f.vga.dac[12] = {60, 50, 40};
    std::string bytes = f.show();
    EXPECT_EQ(f.vterm.paletteSets, setsBefore + 2) << "an OSC 4 for each entry changed";
    EXPECT_TRUE(f.vterm.damaged.empty());
    EXPECT_EQ(wrongCells(f.vterm, host::captureScreen(f.vga, *f.memory)), 0);
    EXPECT_EQ(bytes.find("\x1b["), std::string::npos) << "no cell drawn, no cursor moved";
    EXPECT_EQ(f.show(), "") << "nothing changed, nothing sent";
}

// Every way out puts the entries the run set back as the terminal told them before the run, and
// resets those it did not tell.
TEST(PaletteMode, TheEntriesSetArePutBackAsTheyWere) {
    Fixture f;
    host::TerminalColours before;
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = rgbOf(f.vterm.rgb(f.vterm.paletteEntry(i)));
        char text[32];
        std::snprintf(text, sizeof text, "rgb:%04x/%04x/%04x", (c >> 16) * 0x101,
                      (c >> 8 & 0xFF) * 0x101, (c & 0xFF) * 0x101);
        before.entries[i] = text;
    }
    before.entries[3] = "rgb:1234/5678/9abc";  // set by the person before the run
    before.entries[9] = "";                    // not told
    before.background = "rgb:0101/0202/0303";
    f.show();
    const std::vector<int> set = host::entriesSet(f.writer.paletteSent());
    ASSERT_EQ(set.size(), 16u);
    f.vterm.feed(host::paletteRestore(set, before));
    EXPECT_EQ(f.vterm.paletteResets, 16) << "one reset an entry";
    const std::string restore = host::paletteRestore(set, before);
    EXPECT_NE(restore.find("\x1b]111\x1b\\\x1b]11;rgb:0101/0202/0303\x1b\\"), std::string::npos);
    EXPECT_EQ(restore.find("\x1b]110"), std::string::npos) << "a foreground not told is left";
    EXPECT_EQ(rgbOf(f.vterm.rgb(f.vterm.paletteEntry(3))), 0x12569Au);
    f.vterm.feed("\x1b]104;3\x1b\\");
    EXPECT_TRUE(f.vterm.paletteIsInitial()) << "the others as before, entry 9 reset";
}

TEST(PaletteMode, ScreenOffShowsBlackThroughThePalette) {
    Fixture f;
    f.show();
    f.vga.screenOn = false;
    f.show();
    host::ScreenImage off = host::captureScreen(f.vga, *f.memory);
    EXPECT_EQ(wrongCells(f.vterm, off), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rgbOf(f.vterm.rgb(f.vterm.paletteEntry(i))), 0u);
}

// Ctrl-Z puts the terminal's palette back; after `fg` the host repaints from nothing.
TEST(PaletteMode, AfterTheTerminalsPaletteWasResetEveryEntryIsSetAgain) {
    Fixture f;
    f.show();
    f.vterm.feed(host::kPaletteReset);
    ASSERT_TRUE(f.vterm.paletteIsInitial());
    f.writer.invalidate();
    f.show();
    EXPECT_EQ(wrongCells(f.vterm, host::captureScreen(f.vga, *f.memory)), 0);
}

TEST(PaletteMode, TheScreenLeftBehindIsDrawnWithoutThePalette) {
    EXPECT_EQ(host::modeWithoutPalette(ColourMode::Palette, "truecolor", "xterm"),
              ColourMode::TrueColour);
    EXPECT_EQ(host::modeWithoutPalette(ColourMode::Palette, nullptr, "xterm"),
              ColourMode::Colours16);
    EXPECT_EQ(host::modeWithoutPalette(ColourMode::Colours256, "truecolor", "xterm"),
              ColourMode::Colours256);
}

}  // namespace
