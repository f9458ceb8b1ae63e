// SPDX-License-Identifier: GPL-2.0-or-later
// The program's screens as the page's screen-reader mirror reads them: the report's prompt, the
// menu's highlighted role, the field being typed into, without the frames' box characters.

#include "host/web/screen_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "pc/run_stopped.h"
#include "support/test_machine.h"

namespace {

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class ScreenReading : public ::testing::Test {
  protected:
    ScreenReading() { resetProgramState(); }

    // What the mirror reads once the program waits for a key the keys so far do not give.
    std::vector<std::string> readingAfter(std::initializer_list<uint16_t> keys,
                                          std::string_view text = "") {
        t.press(keys);
        t.type(text);
        try {
            runProgram();
        } catch (const pc::InputExhausted&) {
        }
        return host::screenReading(t.machine);
    }

    test::TestMachine t;
};

TEST_F(ScreenReading, TheReportEndsInItsPrompt) {
    const auto lines = readingAfter({});
    EXPECT_TRUE(holds(lines, "Press any key to continue...")) << joined(lines);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Highlighted"); }),
              0)
        << joined(lines);
}

TEST_F(ScreenReading, TheMenuSaysWhichRoleIsHighlighted) {
    using namespace test;
    const auto first = readingAfter({kEnter, kEnter});
    EXPECT_TRUE(holds(first, "Highlighted: Coder")) << joined(first);
    // The menu over the form, its frame left out.
    EXPECT_TRUE(holds(first, "Past Group Affiliations Apply as a ]")) << joined(first);
}

TEST_F(ScreenReading, TheBarMovesWithTheMenu) {
    using namespace test;
    const auto lines = readingAfter({kEnter, kEnter, kDown});
    EXPECT_TRUE(holds(lines, "Highlighted: Courier")) << joined(lines);
    EXPECT_FALSE(holds(lines, "Highlighted: Coder")) << joined(lines);
}

TEST_F(ScreenReading, TheCursorsRowIsTheFieldBeingTyped) {
    using namespace test;
    const auto lines = readingAfter({kEnter, kEnter, kDown, kEnter}, "Blue\rjo");
    EXPECT_TRUE(holds(lines, "At the cursor: Real Name:: [JO ]")) << joined(lines);
    EXPECT_TRUE(holds(lines, "Handle :: [Blue ]")) << joined(lines);
}

}  // namespace
