// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/text_output.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "pc/file_size_signal.h"

namespace host {

// Carries one output from its opening before the run to write or discard after it. path_ alone
// tells the cases apart: empty for no output, "-" for standard output, else a file truncated on
// opening; a failed open clears it again.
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
    // A file size limit (ulimit -f) is a failed write, as a full disk is, not the end of us.
    const pc::FileSizeSignalHeld held;
    if (path_ == "-") {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    file_ << text;
    file_.close();  // the last bytes reach the file here, and its error too
    if (file_) return true;
    removePlainFile(path_);
    return false;
}

void TextOutput::discard() {
    if (path_.empty() || path_ == "-") return;
    file_.close();
    removePlainFile(path_);
}

}  // namespace host
