// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Helpers for the application's tests: a scratch current directory, files read back, and the
// few code page 437 characters the application file uses written readably.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace apptest {

// Runs the test inside a fresh empty directory and goes back afterwards.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        previous_ = std::filesystem::current_path();
        char pattern[] = "/tmp/kvxapp-test-XXXXXX";
        path_ = mkdtemp(pattern);
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_, path_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// UTF-8 text with "─", "═", "·" and "∙" turned into their CP437 bytes and every line feed
// into CR LF, as DOS writes a text file.
inline std::string dosText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const std::string rest = utf8.substr(i, 3);
        if (rest == "─")
            out += '\xC4', i += 2;
        else if (rest == "═")
            out += '\xCD', i += 2;
        else if (rest == "∙")
            out += '\xF9', i += 2;
        else if (utf8.compare(i, 2, "·") == 0)
            out += '\xFA', i += 1;
        else if (utf8[i] == '\n')
            out += "\r\n";
        else
            out += utf8[i];
    }
    return out;
}

}  // namespace apptest
