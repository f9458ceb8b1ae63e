// SPDX-License-Identifier: GPL-2.0-or-later
// What the page's live region says for a change of the screen's reading: one announcement, the
// field being typed into once, an open menu's bar and not the rows under its box, a refused key.

#include "host/web/screen_news.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Reading = std::vector<std::string>;

// One change of the screen: its lines before and after, and the exact text expected for it, where
// an empty `said` means silence. `name` becomes part of the test's name, so it must be unique here
// and hold only letters, digits and underscores.
struct NewsCase {
    const char* name;
    Reading before, after;
    std::string said;
};

class ScreenNews : public ::testing::TestWithParam<NewsCase> {};

TEST_P(ScreenNews, SaysOneThingForOneChange) {
    EXPECT_EQ(host::screenNews(GetParam().before, GetParam().after), GetParam().said);
}

// When a field's row and the cursor's line change together, only the cursor's line is expected, so
// the field is not heard twice; if the cursor's line stayed the same, the other changed row is
// said. A highlighted line in `after` keeps the other rows silent even when it did not change
// itself. With neither, rows are joined by newlines, empty ones skipped.
INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenNews,
    ::testing::Values(
        NewsCase{"ALetterTypedIsTheCursorsLineAlone",
                 {"Handle :: [B ]", "Real Name:: [ ]", "At the cursor: Handle :: [B ]"},
                 {"Handle :: [Bl ]", "Real Name:: [ ]", "At the cursor: Handle :: [Bl ]"},
                 "At the cursor: Handle :: [Bl ]"},
        NewsCase{"AnotherRowChangingWithItIsSaidToo",
                 {"", "Handle :: [B ]", "At the cursor: Handle :: [B ]"},
                 {"Cannot return int to float variable!", "Handle :: [B ]",
                  "At the cursor: Handle :: [B ]"},
                 "Cannot return int to float variable!"},
        NewsCase{"TheMenuOpeningIsItsBarNotTheRowsUnderIt",
                 {"Handle :: [ ]", "Real Name:: [ ]"},
                 {"Handle :: [ Apply as a ]", "Real Coder ]", "Highlighted: Coder"},
                 "Highlighted: Coder"},
        NewsCase{"TheBarMovingIsItsNewItem",
                 {"Real Coder ]", "Courier", "Highlighted: Coder"},
                 {"Real Coder ]", "Courier", "Highlighted: Courier"},
                 "Highlighted: Courier"},
        NewsCase{"RowsChangingUnderAnOpenMenuAreNotSaid",
                 {"Real Coder ]", "Highlighted: Coder"},
                 {"Real Coder ] x", "Highlighted: Coder"},
                 ""},
        NewsCase{"ANewScreenIsItsRowsOneALine",
                 {"Press any key to continue..."},
                 {"", "kvx", "", "Handle :: [ ]"},
                 "kvx\nHandle :: [ ]"},
        NewsCase{"NothingChangedSaysNothing",
                 {"Handle :: [B ]", "At the cursor: Handle :: [B ]"},
                 {"Handle :: [B ]", "At the cursor: Handle :: [B ]"},
                 ""}),
    [](const ::testing::TestParamInfo<NewsCase>& param) { return param.param.name; });

TEST(RefusalNews, NamesTheKey) {
    EXPECT_EQ(host::refusalNews('x', false), "Not accepted: the letter x");
    EXPECT_EQ(host::refusalNews('7', false), "Not accepted: the digit 7");
    EXPECT_EQ(host::refusalNews('.', false), "Not accepted: the character .");
    EXPECT_EQ(host::refusalNews(' ', false), "Not accepted: a space");
    // The character is in the low byte: 0x8100 | 0x82 is 0x8182, and 0x82 is é in code page 437.
    EXPECT_EQ(host::refusalNews(0x8100 | 0x82, false), "Not accepted: the character é");
    // The low byte is 0, so there is no character to name and the general wording is expected.
    EXPECT_EQ(host::refusalNews(0x4800, false), "Not accepted: that key");  // Up
    // The second argument only adds the clause about the paste; the key is named as before.
    EXPECT_EQ(host::refusalNews('q', true),
              "Not accepted: the letter q; the rest of the paste is left out");
}

}  // namespace
