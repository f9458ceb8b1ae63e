// SPDX-License-Identifier: GPL-2.0-or-later
// The asciicast of a terminal run, line by line: the header, and the bytes sent as JSON text.

#include "host/recording/cast_recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class CastFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; tests within one
        // process use the same path in turn.
        path_ = (fs::temp_directory_path() / ("kvx_cast_" + std::to_string(getpid()) + ".cast"))
                    .string();
    }
    // Removing a path that does not exist is no error, so this also suits a test that never
    // creates the file.
    void TearDown() override { fs::remove(path_); }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string path_;
};

TEST_F(CastFile, HoldsTheBytesSentAsTextWithTheirTimes) {
    struct Case {
        const char* what;
        std::vector<std::string> writes;
        // Only the events of `writes`; the header and the event for the early output are the same
        // in each case and are added at the comparison.
        std::string events;
    };
    // Write number i is sent at i * 250 ms, hence 0.250000 for the second half of the cut
    // character. In the last case six bytes are refused one by one, giving six U+FFFD before the
    // x.
    const Case cases[] = {
        {"controls and quotes",
         {"\x1b[2J\"a\\b\"\r\n\t\x7f"},
         "[0.000000, \"o\", \"\\u001b[2J\\\"a\\\\b\\\"\\r\\n\\t\\u007f\"]\n"},
        {"UTF-8 as it is",
         {"\xe2\x95\x94\xe2\x95\x90 \xc3\xa9"},
         "[0.000000, \"o\", \"\xe2\x95\x94\xe2\x95\x90 \xc3\xa9\"]\n"},
        // A character cut between two writes goes whole with the second.
        {"a character cut in two",
         {"a\xe2\x95", "\x94z"},
         "[0.000000, \"o\", \"a\"]\n[0.250000, \"o\", \"\xe2\x95\x94z\"]\n"},
        // A U+FFFD a byte, as Python's decoder (asciinema's own recorder) makes them.
        {"bytes that are no UTF-8",
         {"\xff\xc0\xaf\xed\xa0\x80x"},
         "[0.000000, \"o\", \"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
         "\xef\xbf\xbdx\"]\n"},
    };
    // The cases reuse one path, and the whole file is compared, so open() has to discard what the
    // previous case wrote.
    for (const Case& c : cases) {
        host::CastRecording cast;
        ASSERT_TRUE(cast.open(path_, nullptr));
        cast.output("\x1b[?1049h", {});  // before the header: it waits for it
        cast.begin(132, 43, 1798848000, "xterm-256color");
        for (size_t i = 0; i < c.writes.size(); ++i)
            cast.output(c.writes[i], i * milliseconds(250));
        // The file is read while `cast` still exists, so finish() itself must have written
        // everything out.
        ASSERT_TRUE(cast.finish()) << cast.error();
        EXPECT_EQ(contents(),
                  "{\"version\": 2, \"width\": 132, \"height\": 43, \"timestamp\": 1798848000, "
                  "\"env\": {\"TERM\": \"xterm-256color\"}}\n"
                  "[0.000000, \"o\", \"\\u001b[?1049h\"]\n" +
                      c.events)
            << c.what;
    }
}

TEST_F(CastFile, SaysWhyItCouldNotWrite) {
    host::CastRecording cast;
    std::string error;
    EXPECT_FALSE(cast.open("/nonexistent-dir/run.cast", &error));
    EXPECT_EQ(error, "No such file or directory");
    // Skipping here leaves the check of the failed open() above in force.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    host::CastRecording full;
    // On Linux /dev/full opens normally but refuses writes with ENOSPC, so the error shows up
    // after open(), and finish() has to report it.
    ASSERT_TRUE(full.open("/dev/full", nullptr));
    full.begin(80, 25, 0, "xterm");
    full.output("hello", {});
    EXPECT_FALSE(full.finish());
    EXPECT_EQ(full.error(), "No space left on device");
    // A failed recording must leave its path in place, here a device that is not the recorder's to
    // delete.
    EXPECT_TRUE(fs::exists("/dev/full"));
}

}  // namespace
