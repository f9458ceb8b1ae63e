// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A text output of a headless run (the screen dump, the cells): a file, or standard output for
// "-". It is opened before the run, so that a path that cannot be written is refused before the
// program starts, and written once, at the end.

#include <fstream>
#include <string>

#include "host/common/plain_file.h"

namespace host {

class TextOutput {
  public:
    // "" for none. False, with the reason in `why`, when the file cannot be made.
    bool open(const std::string& path, std::string* why);
    bool isOpen() const { return !path_.empty(); }
    // The path as a message names it.
    std::string shownPath() const { return path_ == "-" ? "standard output" : path_; }

    // Writes `text` whole, or removes the file it left partly written (never standard output,
    // nor anything but a plain file). False when it could not be written whole.
    bool write(const std::string& text);
    // Removes the file made for an output that is not to be written after all.
    void discard();

  private:
    std::string path_;
    std::ofstream file_;
};

}  // namespace host
