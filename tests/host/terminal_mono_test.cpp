// SPDX-License-Identifier: GPL-2.0-or-later
// The mono colour mode, for terminals without colours (terminfo's `colors` below 8, xterm -cm):
// the whole run fed into a terminal (libvterm) shows the role menu's bar in reverse video and
// nothing else of the menu, bright writing in bold, the title's picture in half blocks, and
// never a colour or a palette entry sent; and which terminals get it.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/main_routine.h"
#include "host/terminal/palette_codes.h"
#include "host/terminal/terminfo_entry.h"
#include "support/terminal_recording_host.h"
#include "support/test_machine.h"
#include "terminal_vterm_screen.h"

namespace {

using host::ColourMode;

// Gives exactly 80 characters for a row, one a column: a cell that is empty, outside ASCII or,
// with reversedOnly, not in reverse video becomes a space, so the writing keeps its columns. The
// terminal must be at least 80 wide.
std::string rowText(const test::VtermScreen& vterm, int row, bool reversedOnly) {
    std::string text;
    for (int column = 0; column < 80; ++column) {
        const VTermScreenCell c = vterm.cell(column, row);
        const bool shown = !reversedOnly || c.attrs.reverse;
        text += shown && c.chars[0] > 0 && c.chars[0] < 0x80 ? static_cast<char>(c.chars[0]) : ' ';
    }
    return text;
}

TEST(MonoMode, TheMenuBarInReverseVideoBrightTextBoldNoColours) {
    pc::VirtualClock clock;
    test::TerminalRecordingHost host(ColourMode::Mono, 80, 25,
                                     {test::kEnter, test::kEnter, test::kDown, test::kEsc});
    test::VtermScreen vterm(80, 25);
    std::string sent;
    std::string bar;  // the reversed writing at the menu, after Down
    // The first is the highest count of a single frame; the second adds up over frames, counting a
    // cell that stays bold again each time, so only zero or not zero means anything.
    int mostPictureCells = 0, boldCells = 0;
    host.onFrame = [&](pc::Machine& machine, const std::string& bytes, size_t keys) {
        // Fed before any cell is read, and for frames not looked at too: a frame's bytes draw only
        // what changed since the last one.
        vterm.feed(bytes);
        sent += bytes;
        // 50 rows means the title picture. On 25 terminal rows each cell stands for two of the
        // screen's, hence the half blocks.
        if (machine.vga().rows == 50) {
            int picture = 0;
            for (int r = 0; r < 25; ++r)
                for (int c = 0; c < 80; ++c) {
                    const VTermScreenCell cell = vterm.cell(c, r);
                    // Upper and lower half blocks; a reversed cell counts as well, since reverse
                    // video fills even a blank.
                    if (cell.chars[0] == 0x2580 || cell.chars[0] == 0x2584 || cell.attrs.reverse)
                        ++picture;
                }
            mostPictureCells = std::max(mostPictureCells, picture);
            return;
        }
        // Until the third key, Down, the bar has not moved yet.
        if (keys < 3) return;
        std::string reversed;
        for (int r = 0; r < 25; ++r) {
            reversed += rowText(vterm, r, true);
            for (int c = 0; c < 80; ++c) boldCells += vterm.cell(c, r).attrs.bold;
        }
        // Overwritten at each such frame, so the last one is what gets checked.
        bar = reversed;
    };
    // Declared after the clock and the host it is given, so it is destroyed before them.
    pc::Machine machine(test::TestMachine::defaultProfile(), clock, &host);
    kvxMain();
    auto trimmed = [](std::string s) {
        // If nothing was reversed, the first erase empties the string; the second then gets npos +
        // 1, which is 0, and does no harm.
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    // The 25 rows are joined into one string, so reversed writing elsewhere would remain after
    // trimming and break the match.
    EXPECT_EQ(trimmed(bar), "Courier") << "the bar, moved by Down, and nothing else reversed";
    EXPECT_GT(boldCells, 0) << "the menu's white writing";
    EXPECT_GT(mostPictureCells, 200) << "the title's picture shows";
    EXPECT_EQ(sent.find("\x1b]4;"), std::string::npos) << "no palette entry set";
    // Every SGR parameter sent: attributes and the terminal's own colours, never a colour.
    const std::regex sgr("\x1b\\[([0-9;]*)m");
    for (auto it = std::sregex_iterator(sent.begin(), sent.end(), sgr);
         it != std::sregex_iterator(); ++it) {
        // Splits at the semicolons: "0;1;7" gives 0, 1 and 7, all allowed, while "38;5;4" fails at
        // 38 and at 4, though its 5 alone would pass as blink.
        std::stringstream parameters((*it)[1].str());
        for (std::string p; std::getline(parameters, p, ';');)
            EXPECT_TRUE(p.empty() || p == "0" || p == "1" || p == "22" || p == "5" || p == "25" ||
                        p == "7" || p == "27" || p == "39" || p == "49")
                << "SGR " << (*it)[1];
    }
}

TEST(MonoMode, WhichTerminalsGetIt) {
    // -1 is an entry that exists but has no colours; an unknown name gives no value at all.
    EXPECT_EQ(host::terminfoColours("xterm-mono"), -1);
    EXPECT_EQ(host::terminfoColours("xterm-256color"), 256);
    EXPECT_FALSE(host::terminfoColours("no-such-terminal-kvx"));
    host::TerminalAnswers xtermCm, xterm, none;
    // The two terminals differ only in the 22 of their primary answer, so that alone must separate
    // Mono from Palette below.
    xtermCm.palette = xterm.palette = true;
    xtermCm.version = xterm.version = "XTerm(379)";
    xtermCm.primary = "64;1;2;6;9;15;16;17;18;21;28";
    xterm.primary = "64;1;2;6;9;15;16;17;18;21;22;28";
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, xtermCm, nullptr, "xterm", 8),
              ColourMode::Mono)
        << "xterm -cm leaves ANSI colour out of its DA";
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, xterm, nullptr, "xterm", 8),
              ColourMode::Palette);
    // With no answers from the terminal, the -1 from terminfo decides.
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, none, nullptr, "xterm-mono", -1),
              ColourMode::Mono);
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, none, nullptr, "odd", std::nullopt),
              ColourMode::Colours16)
        << "no terminfo entry: no reason to think it has no colours";
    // Both signs of a terminal without colours are present here, and the mode asked for still
    // wins.
    EXPECT_EQ(host::chooseColourMode(ColourMode::Colours16, xtermCm, nullptr, "xterm-mono", -1),
              ColourMode::Colours16)
        << "--colors decides when given";
    EXPECT_EQ(host::colourModeFromName("mono"), ColourMode::Mono);
}

}  // namespace
