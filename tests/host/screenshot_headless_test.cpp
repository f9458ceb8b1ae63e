// SPDX-License-Identifier: GPL-2.0-or-later
// Headless runs that leave pictures: the last screen, and a strip of one picture a key wait.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/headless/run_headless.h"
#include "pc/api/conio.h"
#include "pc/machine.h"
#include "screenshot_png_reader.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

constexpr host::Pixel kBlue{0, 0, 170}, kGreen{0, 170, 0}, kRed{170, 0, 0}, kBlack{0, 0, 0};

// The top left cell as a blank in background colour `colour`.
void paintCorner(int colour) {
    pc::machine().memory().write8(0xB8000, ' ');
    pc::machine().memory().write8(0xB8001, static_cast<uint8_t>(colour << 4));
}

class HeadlessScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kvx_shots_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run(const host::HeadlessOptions& options, const std::function<void()>& program) {
        ::testing::internal::CaptureStderr();
        const int status = host::runHeadless(test::TestMachine::defaultProfile(), options, program);
        stderr_ = ::testing::internal::GetCapturedStderr();
        return status;
    }
    host::HeadlessOptions strip(std::vector<uint16_t> keys) const {
        host::HeadlessOptions options;
        options.keys = std::move(keys);
        options.screenshotsDir = (dir_ / "strip").string();
        return options;
    }
    // The corner colour of each picture of the strip, in order.
    std::vector<host::Pixel> stripCorners() const {
        std::vector<host::Pixel> corners;
        for (int n = 1;; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "%04d.png", n);
            const auto image = test::readPng((dir_ / "strip" / name).string());
            if (!image) break;
            corners.push_back(image->at(4, 4));
        }
        return corners;
    }

    fs::path dir_;
    std::string stderr_;
};

TEST_F(HeadlessScreenshots, WritesTheLastScreenHoweverTheRunEnds) {
    struct Case {
        const char* what;
        std::vector<uint16_t> keys;
        int status;
    };
    const Case cases[] = {{"the program returns", {'x'}, 0}, {"the key script runs out", {}, 3}};
    for (const Case& c : cases) {
        host::HeadlessOptions options;
        options.keys = c.keys;
        options.screenshotPath = (dir_.string() + ".png");
        const int status = run(options, [] {
            paintCorner(1);
            pc::getch();
            paintCorner(4);
        });
        EXPECT_EQ(status, c.status) << c.what;
        const auto image = test::readPng(options.screenshotPath);
        ASSERT_TRUE(image) << c.what;
        EXPECT_EQ(image->width, 720);
        EXPECT_EQ(image->height, 400);
        EXPECT_EQ(image->at(4, 4), c.status == 0 ? kRed : kBlue) << c.what;
        fs::remove(options.screenshotPath);
    }
}

TEST_F(HeadlessScreenshots, RefusesAPictureItCannotWriteBeforeTheProgramRuns) {
    host::HeadlessOptions options;
    options.screenshotPath = "/nonexistent-dir/screen.png";
    bool ran = false;
    EXPECT_EQ(run(options, [&] { ran = true; }), 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(stderr_,
              "kvxapp: cannot write the screenshot to /nonexistent-dir/screen.png: No such file "
              "or directory\n");
}

TEST_F(HeadlessScreenshots, TakesOnePictureEachTimeTheProgramWaitsForAKey) {
    const int status = run(strip({'a', 'b', 'c'}), [] {
        paintCorner(1);
        pc::getch();
        // Typed one at a time: the next key is not there before the program waits for it.
        EXPECT_EQ(pc::machine().keyboard().count(), 0);
        paintCorner(2);
        while (!pc::kbhit()) {
        }
        pc::getch();
        paintCorner(4);
        pc::getch();
        paintCorner(0);
    });
    EXPECT_EQ(status, 0) << stderr_;
    // Three waits, then the last screen.
    EXPECT_EQ(stripCorners(), (std::vector<host::Pixel>{kBlue, kGreen, kRed, kBlack}));
}

TEST_F(HeadlessScreenshots, RepeatedPollsOfAnEmptyBufferAreOneWait) {
    const int status = run(strip({'a'}), [] {
        paintCorner(1);
        // Polling with time passing, as a menu with a time-out does.
        for (int i = 0; i < 50 && !pc::kbhit(); ++i) pc::delay(10);
        pc::getch();
        paintCorner(2);
        for (int i = 0; i < 50 && !pc::kbhit(); ++i) pc::delay(10);
    });
    EXPECT_EQ(status, 0) << stderr_;
    // The last screen looks like the last picture: not taken twice.
    EXPECT_EQ(stripCorners(), (std::vector<host::Pixel>{kBlue, kGreen}));
}

TEST_F(HeadlessScreenshots, EndsTheStripWithTheScreenWhereTheKeysRanOut) {
    // The machine gives up on a key read at once when no key can come: no wait for the host
    // to see, so the last screen closes the strip.
    const int status = run(strip({'a'}), [] {
        paintCorner(1);
        pc::getch();
        paintCorner(2);
        pc::getch();
    });
    EXPECT_EQ(status, 3);
    EXPECT_EQ(stripCorners(), (std::vector<host::Pixel>{kBlue, kGreen}));
}

TEST_F(HeadlessScreenshots, CreatesTheDirectoryOrRefusesIt) {
    host::HeadlessOptions nested = strip({});
    nested.screenshotsDir = (dir_ / "a" / "b").string();
    EXPECT_EQ(run(nested, [] {}), 0) << stderr_;
    EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "0001.png"));

    host::HeadlessOptions underAFile = strip({});
    underAFile.screenshotsDir = (dir_ / "a" / "b" / "0001.png" / "c").string();
    bool ran = false;
    EXPECT_EQ(run(underAFile, [&] { ran = true; }), 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(stderr_.rfind("kvxapp: cannot keep screenshots in " + underAFile.screenshotsDir, 0),
              0u)
        << stderr_;
}

}  // namespace
