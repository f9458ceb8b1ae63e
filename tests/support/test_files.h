// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The files a test makes and reads: a scratch folder of its own, and a file's bytes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace test {

// A fresh empty folder under /tmp, removed with all it holds at the end. Made Entered, the
// test runs inside it (as the program works in the current folder) and goes back at the end.
class ScratchDirectory {
  public:
    enum class Use { Apart, Entered };
    explicit ScratchDirectory(Use use = Use::Apart) {
        char pattern[] = "/tmp/kvxapp-test-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a scratch folder in /tmp");
        path_ = pattern;
        if (use == Use::Entered) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_, previous_;
};

// The file's bytes; "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test
