// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/key_script_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

cli::CommandLine withKeysFile(const std::string& path) {
    cli::CommandLine line;
    line.headless = true;
    line.keysFile = path;
    return line;
}

TEST(KeyScriptSource, AFileLosesOnlyItsOneFinalLineBreak) {
    const auto path =
        std::filesystem::temp_directory_path() / ("kvx-keys-" + std::to_string(getpid()) + ".txt");
    std::ofstream(path, std::ios::binary) << "ab{Enter}\n\n";
    const cli::KeyScriptText read = cli::readKeyScript(withKeysFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, "ab{Enter}\n");
}

TEST(KeyScriptSource, FilesThatCannotBeReadAreRefusedWithTheirName) {
    // A directory opens but fails at the first read; a missing file fails at the open.
    for (const std::string& path : {std::filesystem::temp_directory_path().string(),
                                    std::string("/nonexistent-kvx-dir/keys.txt")}) {
        const cli::KeyScriptText read = cli::readKeyScript(withKeysFile(path));
        EXPECT_NE(read.error.find("cannot read the key script " + path), std::string::npos)
            << path << ": " << read.error;
        EXPECT_EQ(read.text, "");
    }
}

// A key script beyond 16 MiB is the wrong file: refused with its size when it has one, and never
// read without bound (a device that never ends).
TEST(KeyScriptSource, AScriptOver16MiBIsRefused) {
    const auto path =
        std::filesystem::temp_directory_path() / ("kvx-keys-" + std::to_string(getpid()) + ".big");
    std::ofstream(path, std::ios::binary) << "x";
    for (const std::uintmax_t size : {16u << 20, (16u << 20) + 1}) {
        std::filesystem::resize_file(path, size);  // sparse: no 16 MiB written
        const cli::KeyScriptText read = cli::readKeyScript(withKeysFile(path.string()));
        if (size == 16u << 20) {
            EXPECT_EQ(read.error, "") << "16 MiB itself is allowed";
            EXPECT_EQ(read.text.size(), size);
        } else {
            EXPECT_EQ(read.error, "the key script " + path.string() +
                                      " is too long: 16777217 bytes (at most 16 MiB, 16777216 "
                                      "bytes)");
        }
    }
    std::filesystem::remove(path);
    const cli::KeyScriptText endless = cli::readKeyScript(withKeysFile("/dev/zero"));
    EXPECT_EQ(endless.error,
              "the key script /dev/zero is too long: more than 16 MiB (at most 16 MiB, 16777216 "
              "bytes)");
    EXPECT_EQ(endless.text, "");
}

}  // namespace
