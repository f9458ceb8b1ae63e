// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs build/kvxapp headless in a scratch directory with a key script, as a script would.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/dos_text.h"
#include "support/test_files.h"

namespace e2e {

struct RunResult {
    // Stays -1 when the shell did not exit normally, a value no real exit status (0 to 255) can
    // equal.
    int exitStatus = -1;
    std::string screen;              // the final screen, as --dump-screen writes it
    std::string errors;              // standard error
    // Bare names in the order of the directory iterator, which is unspecified, so sort them before
    // comparing a list of two or more.
    std::vector<std::string> files;  // what the run left in its directory
};

class HeadlessRun {
  public:
    // Runs on one object share its directory: what an earlier run left there is listed again in
    // `files`.
    RunResult run(const std::string& keys, const std::string& options = "") {
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the program starts.
        std::ofstream(dir_ / "keys.txt", std::ios::binary) << keys;
        // The options reach the shell unquoted, which lets one string carry several of them.
        const std::string command =
            "cd '" + dir_.string() +
            "' && " KVX_BINARY
            " --headless --keys-file keys.txt --dump-screen screen.txt "
            "--clock 1991-05-21T09:04:07.02 " +
            (options.find("--cpu") == std::string::npos ? "--cpu 80386 " : "") + options +
            " 2> errors.txt";
        const int status = std::system(command.c_str());
        RunResult result;
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.screen = test::readFile(dir_ / "screen.txt");
        result.errors = test::readFile(dir_ / "errors.txt");
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != "keys.txt" && name != "screen.txt" && name != "errors.txt") {
                result.files.push_back(name);
            }
        }
        return result;
    }
    std::string file(const std::string& name) const { return test::readFile(dir_ / name); }

  private:
    test::ScratchDirectory scratch_;
    // Refers into scratch_, which must therefore stay declared before it.
    const std::filesystem::path& dir_ = scratch_.path();
};

inline std::string expectedFile(const std::string& name) {
    return test::dosText(test::readFile(std::filesystem::path(KVX_EXPECTED_DIR) / name));
}

}  // namespace e2e
