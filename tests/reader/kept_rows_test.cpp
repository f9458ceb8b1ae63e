// SPDX-License-Identifier: GPL-2.0-or-later
// The table's kept rows come back cell for cell as they were added: cells the same as above,
// empty ones, long ones (a length of more than one byte) and rows across blocks.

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

}  // namespace
