// SPDX-License-Identifier: GPL-2.0-or-later
// Runs recorded as animated GIFs and read back with giflib: the pictures at the machine's pace,
// in the DAC's own colours, ending on the screenshot's picture; and the file's failures.

#include "host/recording/gif_recording.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "gif_reader.h"
#include "host/headless/run_headless.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "pc/frame_clock.h"
#include "pc/machine.h"
#include "screenshot_png_reader.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds, std::chrono::seconds;

class GifFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kvx_gif_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    int run(const host::HeadlessOptions& options, const std::function<void()>& program) {
        ::testing::internal::CaptureStderr();
        const int status = host::runHeadless(test::TestMachine::defaultProfile(), options, program);
        stderr_ = ::testing::internal::GetCapturedStderr();
        return status;
    }
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    std::string stderr_;
};

host::Image solid(host::Pixel colour) {
    host::Image image(16, 8);
    std::fill(image.pixels.begin(), image.pixels.end(), colour);
    return image;
}

// Colours as the DAC gives them: 6 bits a component, made 8.
host::Pixel shade(int i) {
    const auto v = [](int six) { return static_cast<uint8_t>(six << 2 | six >> 4); };
    return {v(i), v(63 - i), v(i / 2)};
}

TEST_F(GifFile, GathersThePicturesIntoStepsOfTwentyMilliseconds) {
    using Picture = std::pair<pc::Duration, host::Image>;
    host::Image dotted = solid(shade(1));
    dotted.at(5, 3) = shade(2);
    struct Case {
        const char* what;
        std::vector<Picture> shown;
        Picture last;
        std::vector<std::pair<host::Image, unsigned>> frames;  // picture, hundredths
    };
    // 40 columns: half as wide, shown with each dot twice as wide.
    host::Image narrow(8, 8), widened(16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            narrow.at(x / 2, y) = shade(x / 2 + y);
            widened.at(x, y) = shade(x / 2 + y);
        }
    }
    // The last frame: shown to the run's end, then held two seconds (200 hundredths) more.
    std::vector<Picture> fade;
    for (int i = 0; i < 8; ++i) fade.push_back({i * pc::kFramePeriod, solid(shade(i))});
    const Case cases[] = {
        {"a still screen",
         {{{}, solid(shade(1))}},
         {seconds(1), solid(shade(1))},
         {{solid(shade(1)), 100 + 200}}},
        // Frames at 0, 14, 29, 43, 57, 71, 86, 100 ms: the last of each step stands for it.
        {"a fade at 70 Hz",
         fade,
         {seconds(1), solid(shade(7))},
         {{solid(shade(1)), 2},
          {solid(shade(2)), 2},
          {solid(shade(4)), 2},
          {solid(shade(5)), 2},
          {solid(shade(7)), 92 + 200}}},
        {"the same picture again",
         {{{}, solid(shade(1))},
          {milliseconds(30), solid(shade(1))},
          {milliseconds(60), solid(shade(2))},
          {milliseconds(90), solid(shade(2))}},
         {milliseconds(200), solid(shade(2))},
         {{solid(shade(1)), 6}, {solid(shade(2)), 14 + 200}}},
        {"a picture gone within its step",
         {{{}, solid(shade(1))},
          {milliseconds(45), solid(shade(2))},
          {milliseconds(50), solid(shade(1))}},
         {milliseconds(100), solid(shade(1))},
         {{solid(shade(1)), 10 + 200}}},
        {"one dot changed, the last picture as the run ends",
         {{{}, solid(shade(1))}, {milliseconds(40), dotted}},
         {milliseconds(105), solid(shade(3))},
         {{solid(shade(1)), 4}, {dotted, 6}, {solid(shade(3)), 0 + 200}}},
        {"a screen of 40 columns", {{{}, narrow}}, {seconds(1), narrow}, {{widened, 300}}},
        // Longer than a frame's delay can say: the rest in a frame of its own.
        {"ten minutes and more",
         {{{}, solid(shade(1))}},
         {seconds(1000), solid(shade(1))},
         {{solid(shade(1)), 65534}, {solid(shade(1)), 34666}}},
    };
    for (const Case& c : cases) {
        host::GifRecording recording(16, 8);
        std::string error;
        ASSERT_TRUE(recording.open(path("run.gif"), &error)) << error;
        for (const auto& [at, picture] : c.shown) recording.take(picture, at);
        ASSERT_TRUE(recording.finish(c.last.second, c.last.first)) << recording.error();
        const auto frames = test::readGif(path("run.gif"));
        ASSERT_TRUE(frames) << c.what;
        std::vector<std::pair<host::Image, unsigned>> seen;
        for (const test::GifFrame& frame : *frames)
            seen.push_back({frame.picture, frame.hundredths});
        EXPECT_EQ(seen, c.frames) << c.what;
    }
}

// Sets DAC entry `entry` to `red`, `green`, `blue` (6 bits each) through the ports.
void setDac(uint8_t entry, int red, int green, int blue) {
    pc::outportb(0x3C8, entry);
    pc::outportb(0x3C9, static_cast<uint8_t>(red));
    pc::outportb(0x3C9, static_cast<uint8_t>(green));
    pc::outportb(0x3C9, static_cast<uint8_t>(blue));
}

// The start of the next vertical retrace, as a fade waits for it.
void waitForRetrace() {
    while (pc::inportb(0x3DA) & 8) {
    }
    while (!(pc::inportb(0x3DA) & 8)) {
    }
}

// A fade of the top left cell's background (blue, DAC entry 1) to red, a step a frame, shown a
// tenth of a second; then a key, then the cell in light red, shown a tenth of a second.
pc::Duration fadeThenKey() {
    pc::machine().memory().write8(0xB8000, ' ');
    pc::machine().memory().write8(0xB8001, 0x10);
    for (int i = 0; i < 64; ++i) {
        waitForRetrace();
        setDac(1, i, 0, 63 - i);
    }
    pc::delay(100);
    pc::getch();
    pc::machine().memory().write8(0xB8001, 0xC0);
    pc::delay(100);
    return pc::machine().now();
}

TEST_F(GifFile, RecordsAFadeInTheDacsColoursEndingOnTheScreenshot) {
    host::HeadlessOptions options;
    options.keys = {test::key('x')};
    options.recordPath = path("run.gif");
    options.screenshotPath = path("last.png");
    pc::Duration end{};
    ASSERT_EQ(run(options, [&] { end = fadeThenKey(); }), 0) << stderr_;

    const auto frames = test::readGif(options.recordPath);
    ASSERT_TRUE(frames);
    ASSERT_FALSE(frames->empty());
    EXPECT_EQ(frames->back().picture, test::readPng(options.screenshotPath));
    const unsigned total = std::accumulate(
        frames->begin(), frames->end(), 0u,
        [](unsigned sum, const test::GifFrame& frame) { return sum + frame.hundredths; });
    // The run's time, and the last picture held two seconds more.
    EXPECT_EQ(total, end / host::GifRecording::kStep * 2 + 200);
    // The corner through the fade: each colour exactly one the DAC gave it, ever redder.
    const auto scaled = [](int six) { return static_cast<uint8_t>(six * 255 / 63); };
    int lastStep = -1;
    for (size_t i = 0; i + 1 < frames->size(); ++i) {
        const host::Pixel corner = (*frames)[i].picture.at(0, 0);
        int step = 0;
        while (step < 64 && !(corner == host::Pixel{scaled(step), 0, scaled(63 - step)})) ++step;
        ASSERT_LT(step, 64) << "frame " << i << ": not a colour of the fade: " << int(corner.red)
                            << "," << int(corner.green) << "," << int(corner.blue);
        EXPECT_GT(step, lastStep) << "frame " << i;
        EXPECT_LE((*frames)[i].colours, 256);
        lastStep = step;
    }
    EXPECT_EQ(lastStep, 63);
    // A frame is shown for 20 ms steps: 64 steps of 14 ms make about 46 frames.
    EXPECT_NEAR(static_cast<double>(frames->size()), 64 * 14.268 / 20 + 1, 2);

    // The same keys make the same file.
    const std::string first = bytes(options.recordPath);
    ASSERT_EQ(run(options, [] { fadeThenKey(); }), 0) << stderr_;
    EXPECT_EQ(bytes(options.recordPath), first);
}

TEST_F(GifFile, RecordsTheCursorsBlinkOnAStillScreen) {
    host::HeadlessOptions options;
    options.recordPath = path("run.gif");
    // The mode's underline cursor at the top left, blinking while the program waits a second.
    ASSERT_EQ(run(options, [] { pc::delay(1000); }), 0) << stderr_;
    const auto frames = test::readGif(options.recordPath);
    ASSERT_TRUE(frames);
    // On for 8 frames and off for 8 (16 / 70.09 s a cycle): about 4 cycles in the second.
    ASSERT_GE(frames->size(), 8u);
    const host::Image& on = (*frames)[0].picture;
    const host::Image& off = (*frames)[1].picture;
    EXPECT_NE(on, off);
    for (size_t i = 0; i < frames->size(); ++i) {
        EXPECT_EQ((*frames)[i].picture, i % 2 ? off : on) << "frame " << i;
        if (i > 0 && i + 1 < frames->size()) {
            EXPECT_NEAR((*frames)[i].hundredths, 800 / 70.09, 2) << "frame " << i;
        }
    }
}

TEST_F(GifFile, RefusesAFileItCannotMakeBeforeTheProgramRuns) {
    host::HeadlessOptions options;
    options.recordPath = "/nonexistent-dir/run.gif";
    bool ran = false;
    EXPECT_EQ(run(options, [&] { ran = true; }), 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(stderr_,
              "kvxapp: cannot write the recording to /nonexistent-dir/run.gif: No such file or "
              "directory\n");
}

TEST_F(GifFile, SaysWhyItCouldNotWriteAndLeavesNoPartOfIt) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    host::HeadlessOptions options;
    options.keys = {test::key('x')};
    options.recordPath = "/dev/full";
    EXPECT_EQ(run(options, [] { fadeThenKey(); }), 1);
    EXPECT_EQ(stderr_,
              "kvxapp: writing the recording to /dev/full failed: No space left on device\n");
    EXPECT_TRUE(fs::exists("/dev/full"));  // a device is never removed

    // Past the file size limit: the write fails (no SIGXFSZ ends the process), the cut file goes.
    options.recordPath = path("run.gif");
    ASSERT_EQ(run(options, [] { fadeThenKey(); }), 0);
    const rlim_t half = fs::file_size(options.recordPath) / 2;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{half, half};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int status = run(options, [] { fadeThenKey(); });
        const bool said = stderr_ == "kvxapp: writing the recording to " + options.recordPath +
                                         " failed: File too large\n";
        _exit(status != 1 ? 20 : !said ? 21 : fs::exists(options.recordPath) ? 22 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
