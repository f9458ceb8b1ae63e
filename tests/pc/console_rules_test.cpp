// SPDX-License-Identifier: GPL-2.0-or-later
// The console's rules that both the emulated PC and the DOS build apply: one character's step
// and the text info, in a window that does not touch the screen's edges.

#include "pc/api/console_rules.h"

#include <gtest/gtest.h>

namespace {

// Checks the console rules as plain calculations: consoleStep takes a window, a cursor and a
// character and returns what to do, and consoleTextInfo fills the info record from values passed
// in. No machine is needed. The window lies away from the screen's edges so that a mix-up of
// window and screen limits shows.
constexpr pc::ConsoleWindow kWindow{11, 5, 30, 10};

// Positions are screen columns and rows, not relative to the window. The cell counts only when
// writesCell is set; other rows leave it empty.
struct StepCase {
    const char* what;
    pc::ConsolePosition from;
    uint8_t character;
    bool beep, scrollBefore, writesCell;
    pc::ConsolePosition cell;
    bool scrollAfter;
    pc::ConsolePosition to;
};

// A scroll can come on either side of the write. From 30, 10 the character is written first, then
// the window scrolls and the cursor goes to 11, 10. From 31, 10 the cursor is already past the
// edge, so the scroll comes first and the character lands in 11, 10.
const StepCase kSteps[] = {
    {"a letter moves one on", {12, 6}, 'x', false, false, true, {12, 6}, false, {13, 6}},
    {"the bell leaves all as it is", {12, 6}, '\a', true, false, false, {}, false, {12, 6}},
    {"backspace stops at the left edge", {11, 6}, '\b', false, false, false, {}, false, {11, 6}},
    {"backspace steps back", {15, 6}, '\b', false, false, false, {}, false, {14, 6}},
    {"return goes to the left edge", {20, 7}, '\r', false, false, false, {}, false, {11, 7}},
    {"line feed keeps the column", {20, 7}, '\n', false, false, false, {}, false, {20, 8}},
    {"line feed on the last row scrolls", {20, 10}, '\n', false, false, false, {}, true, {20, 10}},
    {"the last column wraps", {30, 7}, 'x', false, false, true, {30, 7}, false, {11, 8}},
    {"the last cell scrolls after", {30, 10}, 'x', false, false, true, {30, 10}, true, {11, 10}},
    {"beyond the window wraps first", {31, 7}, 'x', false, false, true, {11, 8}, false, {12, 8}},
    {"beyond the last row scrolls first",
     {31, 10},
     'x',
     false,
     true,
     true,
     {11, 10},
     false,
     {12, 10}},
};

TEST(ConsoleRules, EachCharacterWritesWrapsAndScrollsInsideTheWindow) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.what);
        const pc::ConsoleStep step = pc::consoleStep(kWindow, c.from, c.character);
        EXPECT_EQ(step.beep, c.beep);
        EXPECT_EQ(step.scrollBefore, c.scrollBefore);
        EXPECT_EQ(step.writesCell, c.writesCell);
        if (c.writesCell) {
            EXPECT_EQ(step.cell.column, c.cell.column);
            EXPECT_EQ(step.cell.row, c.cell.row);
        }
        EXPECT_EQ(step.scrollAfter, c.scrollAfter);
        EXPECT_EQ(step.cursor.column, c.to.column);
        EXPECT_EQ(step.cursor.row, c.to.row);
    }
}

TEST(ConsoleRules, TextInfoGivesTheCursorInsideTheWindowAndNamesTallColourModes) {
    const pc::text_info tall = pc::consoleTextInfo(kWindow, 0x1E, {13, 7}, 3, 80, 50);
    EXPECT_EQ(tall.winleft, 11);
    EXPECT_EQ(tall.wintop, 5);
    EXPECT_EQ(tall.winright, 30);
    EXPECT_EQ(tall.winbottom, 10);
    EXPECT_EQ(tall.attribute, 0x1E);
    EXPECT_EQ(tall.normattr, 0x07);
    EXPECT_EQ(tall.currmode, 64);
    EXPECT_EQ(tall.screenheight, 50);
    EXPECT_EQ(tall.screenwidth, 80);
    // The screen position 13, 7 becomes 13 - 11 + 1 = 3 and 7 - 5 + 1 = 3 in the window.
    EXPECT_EQ(tall.curx, 3);
    EXPECT_EQ(tall.cury, 3);
    // Mode 3 is reported as 64 with 50 rows but stays 3 with 25, and the monochrome mode 7 stays 7
    // even with 43 rows.
    EXPECT_EQ(pc::consoleTextInfo(kWindow, 7, {11, 5}, 3, 80, 25).currmode, 3);
    EXPECT_EQ(pc::consoleTextInfo(kWindow, 7, {11, 5}, 7, 80, 43).currmode, 7);
}

}  // namespace
