// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's colours: which mode COLORTERM and TERM choose, the nearest colour of the
// 256-colour and 16-colour palettes for known colours, the SGR codes sent for them, and what
// the Linux console is sent for a bright background.

#include <gtest/gtest.h>

#include "host/terminal/colour.h"
#include "host/terminal/linux_console.h"

namespace {

using host::ColourMode;

// A mode asked for by name is returned as it is, whatever the variables say. Under Auto, COLORTERM
// counts as truecolor or 24bit: the row with yes falls through to TERM, where tmux-256color gives
// 256 colours, and a TERM without that ending, or none at all, gives 16.
TEST(TerminalColour, TheModeFollowsColortermThenTerm) {
    struct Case {
        ColourMode requested;
        const char *colorterm, *term;
        ColourMode mode;
    } cases[] = {
        {ColourMode::Auto, "truecolor", "xterm", ColourMode::TrueColour},
        {ColourMode::Auto, "24bit", nullptr, ColourMode::TrueColour},
        {ColourMode::Auto, "truecolor", "xterm-256color", ColourMode::TrueColour},
        {ColourMode::Auto, nullptr, "xterm-256color", ColourMode::Colours256},
        {ColourMode::Auto, "", "screen-256color", ColourMode::Colours256},
        {ColourMode::Auto, "yes", "tmux-256color", ColourMode::Colours256},
        {ColourMode::Auto, nullptr, "xterm", ColourMode::Colours16},
        {ColourMode::Auto, nullptr, "linux", ColourMode::Colours16},
        {ColourMode::Auto, nullptr, nullptr, ColourMode::Colours16},
        {ColourMode::Colours16, "truecolor", "xterm-256color", ColourMode::Colours16},
        {ColourMode::Colours256, nullptr, "xterm", ColourMode::Colours256},
        {ColourMode::Ansi, "truecolor", nullptr, ColourMode::Ansi},
        {ColourMode::TrueColour, nullptr, "linux", ColourMode::TrueColour},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::resolveColourMode(c.requested, c.colorterm, c.term), c.mode)
            << (c.colorterm ? c.colorterm : "(unset)") << " " << (c.term ? c.term : "(unset)");
}

// Indices of xterm's palette: 16 + 36 red + 6 green + blue over the levels 0, 95, 135, 175,
// 215, 255, then 24 greys from 8 in steps of 10.
TEST(TerminalColour, NearestOfTheTwoHundredFiftySixColours) {
    // For 170,85,0 the nearest levels are 175, 95 and 0, numbers 3, 1 and 0, so the index is 16 +
    // 108 + 6 = 130. For 85,85,85 the grey 88 is nearer than the level 95, and as the ninth grey
    // it has index 232 + 8 = 240. Black and white go to the cube's corners 16 and 231, not to
    // entries 0 and 15.
    struct Case {
        host::Rgb8 colour;
        uint32_t index;
    } cases[] = {
        {{255, 0, 0}, 196},     {{0, 255, 0}, 46},      {{0, 0, 255}, 21},   {{0, 0, 170}, 19},
        {{170, 0, 0}, 124},     {{170, 85, 0}, 130},    {{85, 85, 255}, 63}, {{0, 0, 0}, 16},
        {{255, 255, 255}, 231}, {{170, 170, 170}, 248}, {{85, 85, 85}, 240}, {{255, 255, 85}, 227},
    };
    for (const Case& c : cases) {
        const host::TermColour got = host::quantise(c.colour, 0, ColourMode::Colours256);
        EXPECT_EQ(got.kind, host::TermColour::Kind::Index256);
        EXPECT_EQ(got.value, c.index)
            << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
    }
}

TEST(TerminalColour, NearestOfTheSixteenColoursAndItsCodes) {
    // The value keeps the PC's numbering, where blue is 1 and red is 4, while SGR codes count red
    // as 1 and blue as 4, so appendSgrColour has to swap these two bits. Colour 9, bright blue,
    // becomes 90 + 4 = 94, and 104 as a background.
    struct Case {
        host::Rgb8 colour;
        uint32_t textColour;
        const char *foreground, *background;
    } cases[] = {
        {{0, 0, 0}, 0, "30", "40"},         {{0, 0, 170}, 1, "34", "44"},
        {{170, 0, 0}, 4, "31", "41"},       {{170, 85, 0}, 6, "33", "43"},
        {{0, 200, 200}, 3, "36", "46"},     {{100, 100, 100}, 8, "90", "100"},
        {{85, 85, 255}, 9, "94", "104"},    {{250, 250, 90}, 14, "93", "103"},
        {{255, 255, 255}, 15, "97", "107"}, {{160, 20, 10}, 4, "31", "41"},
    };
    for (const Case& c : cases) {
        const host::TermColour got = host::quantise(c.colour, 0, ColourMode::Colours16);
        EXPECT_EQ(got.kind, host::TermColour::Kind::Index16);
        EXPECT_EQ(got.value, c.textColour)
            << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue);
        // appendSgrColour adds to the string it is given, so each row starts with two empty ones.
        std::string foreground, background;
        host::appendSgrColour(foreground, got, false);
        host::appendSgrColour(background, got, true);
        EXPECT_EQ(foreground, c.foreground);
        EXPECT_EQ(background, c.background);
    }
}

TEST(TerminalColour, TheLinuxConsoleIsSentTheDarkBackgroundItShows) {
    EXPECT_TRUE(host::isLinuxConsole("linux"));
    EXPECT_TRUE(host::isLinuxConsole("linux-16color"));
    EXPECT_FALSE(host::isLinuxConsole("xterm"));
    EXPECT_FALSE(host::isLinuxConsole(nullptr));

    using Kind = host::TermColour::Kind;
    host::TermFrame frame(3, 1);
    frame.at(0, 0).background = {Kind::Index16, 15};  // white: light grey (47, not 107)
    frame.at(0, 0).foreground = {Kind::Index16, 14};  // a bright foreground it does show
    frame.at(1, 0).background = {Kind::Index16, 9};
    frame.at(2, 0).background = {Kind::Index256, 231};
    // Changes the frame in place: a bright background of the 16 loses 8 from its number, so 15
    // becomes 7 (code 47) and 9 becomes 1 (code 44). The bright foreground 14 and the 256-colour
    // background 231 stay as they are.
    host::asLinuxConsoleShows(frame);
    std::string codes;
    for (const host::TermCell& cell : frame.cells) {
        host::appendSgrColour(codes, cell.foreground, false);
        codes += ';';
        host::appendSgrColour(codes, cell.background, true);
        codes += ' ';
    }
    // Each cell gives its foreground, a semicolon, its background and a space; 39 is the default
    // foreground of the two cells that were given none.
    EXPECT_EQ(codes, "93;47 39;44 39;48;5;231 ");
}

}  // namespace
