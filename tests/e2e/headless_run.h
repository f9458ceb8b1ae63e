// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs build/kvxapp headless in a scratch directory with a key script, as a script would.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitStatus = -1;
    std::string screen;              // the final screen, as --dump-screen writes it
    std::string errors;              // standard error
    std::vector<std::string> files;  // what the run left in its directory
};

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HeadlessRun {
  public:
    HeadlessRun() {
        char pattern[] = "/tmp/kvxapp-e2e-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~HeadlessRun() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    RunResult run(const std::string& keys, const std::string& options = "") {
        std::ofstream(dir_ / "keys.txt", std::ios::binary) << keys;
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
        result.screen = slurp(dir_ / "screen.txt");
        result.errors = slurp(dir_ / "errors.txt");
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != "keys.txt" && name != "screen.txt" && name != "errors.txt") {
                result.files.push_back(name);
            }
        }
        return result;
    }
    std::string file(const std::string& name) const { return slurp(dir_ / name); }

  private:
    std::filesystem::path dir_;
};

// Text written by hand as UTF-8 with line feeds: "─", "═", "·" and "∙" become their CP437
// bytes and every line feed CR LF, as DOS writes a text file.
inline std::string dosText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, 3, "─") == 0)
            out += '\xC4', i += 2;
        else if (utf8.compare(i, 3, "═") == 0)
            out += '\xCD', i += 2;
        else if (utf8.compare(i, 3, "∙") == 0)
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

inline std::string expectedFile(const std::string& name) {
    return dosText(slurp(std::filesystem::path(KVX_EXPECTED_DIR) / name));
}

}  // namespace e2e
