// SPDX-License-Identifier: GPL-2.0-or-later
// --dump-cells: the last screen's text memory as a DOS program reads it, the form the DOS
// build's test mode writes for the cross-check.

#include <gtest/gtest.h>

#include <string>

#include "headless_run.h"

namespace {

TEST(CellsDump, HoldsEveryCellOfTheLastScreenWithItsAttribute) {
    e2e::HeadlessRun run;
    // The title picture (80x50) waits for a key when the script runs out.
    const e2e::RunResult result = run.run("{Enter}", "--dump-cells cells.bin");
    ASSERT_EQ(result.exitStatus, 3) << result.errors;
    const std::string cells = run.file("cells.bin");
    ASSERT_EQ(cells.size(), 80u * 50u * 2u);
    // The characters are those of the text dump, row by row (the text dump trims the blanks).
    const std::string firstLine = result.screen.substr(0, result.screen.find('\n'));
    std::string firstRow;
    for (size_t i = 0; i < 160; i += 2) firstRow += cells[i];
    EXPECT_EQ(firstRow, std::string(80, '\xC4'));
    EXPECT_EQ(firstLine.size(), 80u * 3u);  // the same 80 rules, each three bytes of UTF-8
    bool colours = false;
    for (size_t i = 1; i < cells.size(); i += 2) colours = colours || cells[i] != 0x07;
    EXPECT_TRUE(colours) << "the picture's attributes are kept, not only its characters";
}

TEST(CellsDump, AFileThatCannotBeWrittenIsRefusedBeforeTheRun) {
    e2e::HeadlessRun run;
    const e2e::RunResult result = run.run("{Esc}", "--dump-cells no/such/dir/cells.bin");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.errors.find("cannot write the screen's cells to no/such/dir/cells.bin"),
              std::string::npos)
        << result.errors;
}

}  // namespace
