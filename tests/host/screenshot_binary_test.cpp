// SPDX-License-Identifier: GPL-2.0-or-later
// The real binary, headless, leaving pictures: the form with the role menu open.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gif_reader.h"
#include "host/common/utf8.h"
#include "screenshot_png_reader.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

class BinaryScreenshots : public ::testing::Test {
  protected:
    int run(const std::string& keys, const std::string& options) {
        const std::string command = "cd '" + dir_.string() +
                                    "' && " KVX_BINARY
                                    " --headless --cpu 80386 --clock 1991-05-21T09:04:07.02 "
                                    "--keys '" +
                                    keys + "' " + options + " 2>/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> screenLines() const {
        std::ifstream in(dir_ / "screen.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    test::ScratchDirectory scratch_;
    const fs::path& dir_ = scratch_.path();
};

TEST_F(BinaryScreenshots, ShowTheRoleMenuOverTheForm) {
    // Past the report and the title; the script runs out in the menu.
    EXPECT_EQ(
        run("{Enter}{Enter}", "--screenshot menu.png --screenshots strip --dump-screen screen.txt"),
        3);
    const auto menu = test::readPng((dir_ / "menu.png").string());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width, 720);
    EXPECT_EQ(menu->height, 400);

    // The highlighted first item: its cells, found in the text of the same screen, are drawn on
    // the bar's colour, which differs from the menu's own background.
    const std::vector<std::string> lines = screenLines();
    int row = -1, column = -1;
    for (size_t r = 0; r < lines.size() && row < 0; ++r) {
        const std::u32string text = host::decodeUtf8(lines[r]).value_or(U"");
        if (const auto at = text.find(U"Coder"); at != std::u32string::npos) {
            row = static_cast<int>(r);
            column = static_cast<int>(at);
        }
    }
    ASSERT_GE(row, 0) << "no Coder on the screen";
    const host::Pixel bar = menu->at((column - 1) * 9, row * 16);  // the blank before it
    const host::Pixel below = menu->at((column - 1) * 9, (row + 1) * 16);
    EXPECT_NE(bar, below);
    for (int y = row * 16; y < row * 16 + 16; ++y) {
        for (int x = (column - 1) * 9; x < column * 9; ++x) ASSERT_EQ(menu->at(x, y), bar);
    }

    // The strip: the report, the title, the menu, which is also the last screen.
    EXPECT_TRUE(fs::exists(dir_ / "strip" / "0003.png"));
    EXPECT_FALSE(fs::exists(dir_ / "strip" / "0004.png"));
    EXPECT_EQ(test::readPng((dir_ / "strip" / "0003.png").string()), menu);
}

// The title's fade recorded: it ends on the screenshot's picture, and the same keys make the
// same file.
TEST_F(BinaryScreenshots, RecordTheTitlesFadeEndingOnTheScreenshot) {
    ASSERT_EQ(run("{Enter}", "--record title.gif --screenshot title.png"), 3);
    const auto frames = test::readGif((dir_ / "title.gif").string());
    ASSERT_TRUE(frames);
    ASSERT_GT(frames->size(), 40u);  // the report, its fade out and the title's fade in
    EXPECT_EQ(frames->back().picture, test::readPng((dir_ / "title.png").string()));
    std::ifstream first(dir_ / "title.gif", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(first), {}};
    ASSERT_EQ(run("{Enter}", "--record again.gif"), 3);
    std::ifstream second(dir_ / "again.gif", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), bytes);
}

}  // namespace
