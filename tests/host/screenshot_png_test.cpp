// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures written as PNG files and read back with libpng.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/common/frame_renderer.h"
#include "host/screenshot/png_writer.h"
#include "screenshot_png_reader.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a scratch directory named after the process id, so test processes running side by
// side do not share files. Tests within one process reuse the name, which works because TearDown
// removes the directory before the next SetUp creates it.
class PngFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("kvx_png_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngFile, ReadsBackWithItsSizeAndPixels) {
    test::TestMachine t;
    pc::Memory& memory = t.machine.memory();
    memory.write8(0xB8000, 0xDB);  // a full block in white on blue at the top left
    memory.write8(0xB8001, 0x1F);
    // A cell takes two bytes, character then attribute, so the last of the 2000 cells starts at
    // offset 3998. It is column 79 of row 24, and its dots span x 711 to 719 and y 384 to 399.
    memory.write8(0xB8000 + 2 * (80 * 25 - 1), 0xDB);  // and in light red in the last cell
    memory.write8(0xB8000 + 2 * (80 * 25 - 1) + 1, 0x0C);
    const host::Image rendered = host::renderScreen(t.machine);
    const std::string path = (dir_ / "screen.png").string();

    // Preset so the check after the call shows that a successful write leaves the message alone.
    std::string error = "untouched";
    ASSERT_TRUE(host::writePng(rendered, path, &error));
    EXPECT_EQ(error, "untouched");
    const std::optional<host::Image> read = test::readPng(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 720);
    EXPECT_EQ(read->height, 400);
    EXPECT_EQ(read->at(0, 0), (host::Pixel{255, 255, 255}));
    EXPECT_EQ(read->at(8, 0), (host::Pixel{255, 255, 255}));  // a block fills the ninth column
    EXPECT_EQ(read->at(9, 0), (host::Pixel{0, 0, 0}));
    EXPECT_EQ(read->at(710, 399), (host::Pixel{0, 0, 0}));
    EXPECT_EQ(read->at(711, 399), (host::Pixel{255, 85, 85}));
    EXPECT_EQ(read->at(719, 399), (host::Pixel{255, 85, 85}));
    EXPECT_EQ(*read, rendered);
    // The black of the blank cells is one of the three; the full block covers its own cell's blue.
    EXPECT_EQ(test::pngPaletteSize(path), 3u);  // white, blue and light red: a palette picture
}

TEST_F(PngFile, KeepsAPictureOfMoreThan256ColoursInRgb) {
    struct Case {
        int colours;
        unsigned paletteSize;
    };
    // An 8-bit index reaches 256 colours at most, so 257 is the first count that must be stored
    // without a palette, read back as size 0.
    for (const Case c : {Case{256, 256}, Case{257, 0}}) {
        host::Image image(c.colours, 2);
        // The low byte goes to red and the rest to green, so no colour repeats: x = 256 gives {0,
        // 1, 7}, not the {0, 0, 7} of x = 0.
        for (int x = 0; x < c.colours; ++x)
            image.at(x, 0) = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), 7};
        // The second row mirrors the first, adding no colours but making swapped rows or reversed
        // columns show up.
        for (int x = 0; x < c.colours; ++x) image.at(x, 1) = image.at(c.colours - 1 - x, 0);
        const std::string path = (dir_ / "colours.png").string();
        ASSERT_TRUE(host::writePng(image, path, nullptr)) << c.colours;
        EXPECT_EQ(test::readPng(path), image) << c.colours;
        EXPECT_EQ(test::pngPaletteSize(path), c.paletteSize) << c.colours;
    }
}

TEST_F(PngFile, ReportsWhyItCouldNotWrite) {
    const host::Image image(9, 16);
    std::string error;
    EXPECT_FALSE(host::writePng(image, (dir_ / "missing" / "x.png").string(), &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(host::writePng(image, dir_.string(), &error));  // a directory
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(host::writePng(host::Image(), (dir_ / "empty.png").string(), &error));
    EXPECT_EQ(error, "the picture has no pixels");
    EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

TEST_F(PngFile, ReportsADeviceThatFillsUpAndLeavesItBe) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string error;
    // Opening this device succeeds and writing to it fails, so this reaches the failure after the
    // open, unlike the missing directory above.
    EXPECT_FALSE(host::writePng(host::Image(720, 400), "/dev/full", &error));
    EXPECT_EQ(error, "No space left on device");
    EXPECT_TRUE(fs::exists("/dev/full"));  // a device is never removed
}

}  // namespace
