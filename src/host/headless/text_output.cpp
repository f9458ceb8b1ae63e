// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/text_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace host {

bool TextOutput::open(const std::string& path, std::string* why) {
    path_ = path;
    if (path.empty() || path == "-") return true;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (file_) return true;
    if (why) *why = std::strerror(errno);
    path_.clear();
    return false;
}

bool TextOutput::write(const std::string& text) {
    if (path_ == "-") {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    file_ << text;
    file_.close();  // the last bytes reach the file here, and its error too
    if (file_) return true;
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path_, ignored)))
        std::filesystem::remove(path_, ignored);
    return false;
}

}  // namespace host
