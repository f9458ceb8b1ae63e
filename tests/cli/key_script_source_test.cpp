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

}  // namespace
