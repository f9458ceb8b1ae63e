// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A run as a strip of pictures: numbered PNG files (0001.png, 0002.png, ...) in one directory.

#include <filesystem>
#include <string>

#include "host/common/image.h"

namespace pc {
class Machine;
}

namespace host {

class ScreenshotStrip {
  public:
    explicit ScreenshotStrip(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // Creates the directory when missing, and removes from it the pictures of an earlier strip
    // at the names this one may write (0001.png to 9999.png). False, with the reason in
    // `error`, when it cannot, or when the directory holds another numbered picture (as
    // 20241224.png), which is not a strip's.
    bool prepare(std::string* error);

    // Adds the machine's screen as the next picture.
    void take(const pc::Machine& machine);
    // Adds the screen unless it looks exactly like the last picture, blink phases aside: how the
    // run ended.
    void takeFinal(const pc::Machine& machine);

    int pictures() const { return count_; }
    // The first failure to write a picture, "" when none; pictures stop after it.
    const std::string& error() const { return error_; }

  private:
    void add(const Image& image, Image steady);

    std::filesystem::path directory_;
    int count_ = 0;
    Image lastSteady_;  // the last picture in the blink phase where everything shows
    std::string error_;
};

}  // namespace host
