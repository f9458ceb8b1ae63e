// SPDX-License-Identifier: GPL-2.0-or-later
// The table's kept rows come back cell for cell as they were added: cells the same as above,
// empty ones, long ones (a length of more than one byte), rows across blocks, and cells that
// share their start, their end or both with the cell above.

#include "reader/kept_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(KeptRows, GivesBackEveryRowAsAdded) {
    std::vector<std::vector<std::string>> added;
    for (int row = 0; row < 3000; ++row) {
        added.push_back({"FILE-" + std::to_string(row), row % 7 == 0 ? "Coder" : "Courier", "",
                         std::string(static_cast<size_t>(row % 300), 'x'),
                         std::string(row == 1500 ? 70000 : 0, '\0'), "KVX_APP_GEN v1.0"});
    }
    added.push_back({"", "", "", "", "", ""});
    reader::KeptRows rows(6);
    for (const auto& cells : added) rows.add(cells);
    EXPECT_EQ(rows.size(), added.size());
    size_t row = 0;
    EXPECT_TRUE(rows.forEach([&](const std::vector<std::string_view>& cells) {
        EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), added[row]) << row;
        ++row;
        return true;
    }));
    EXPECT_EQ(row, added.size());
    row = 0;
    EXPECT_FALSE(rows.forEach([&](const std::vector<std::string_view>&) { return ++row < 10; }));
    EXPECT_EQ(row, 10u);
}

// Each column a run of cells, one a row, each against the one above it: cells whose shared
// start and end would overlap in the shorter one ("aaa" under "aa"), and counts of more than
// one byte.
TEST(KeptRows, GivesBackCellsThatShareTheirStartOrEndWithTheCellAbove) {
    const std::string y200(200, 'y');
    const std::vector<std::vector<std::string>> columns = {
        {"aaa", "aa", "aaaa", "a", "", "aaa"},
        {"abcab", "ab", "abab", "babab", "ab", "b"},
        {"./Ann-KVX.APP", "./Bob-KVX.APP", "./Bo-KVX.APP", "./Bob-KVX.APP", "Bob", "./Bob"},
        {"09:04:12.88", "09:05:12.88", "09:05:13.01", "10:05:13.01", "09:05:13.01", "x"},
        {"\u00e9t\u00e9", "\u00e8t\u00e9", "\u00e8t\u00e8", "t", "\u00e9", "\u00e9\u00e9"},
        {y200 + "1", y200 + "2", "z" + y200 + "2", "z" + y200, y200, y200 + y200 + "!"},
    };
    std::vector<std::vector<std::string>> added(columns[0].size());
    for (size_t row = 0; row < added.size(); ++row)
        for (const auto& column : columns) added[row].push_back(column[row]);
    reader::KeptRows rows(columns.size());
    for (const auto& cells : added) rows.add(cells);
    size_t row = 0;
    EXPECT_TRUE(rows.forEach([&](const std::vector<std::string_view>& cells) {
        EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.end()), added[row]) << row;
        ++row;
        return true;
    }));
    EXPECT_EQ(row, added.size());
}

}  // namespace
