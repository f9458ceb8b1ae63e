// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/screenshot/screenshot_strip.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "host/common/frame_renderer.h"
#include "host/screenshot/png_writer.h"
#include "pc/machine.h"

namespace host {

namespace {

// A picture of an earlier strip: NNNN.png, which would otherwise follow this run's last picture.
// A link at such a name goes too (not what it points to), as the new picture would be written
// through it.
bool isNumberedPicture(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    constexpr std::string_view kExtension = ".png";
    if (name.size() < 4 + kExtension.size() || !name.ends_with(kExtension)) return false;
    std::error_code ignored;
    return std::all_of(name.begin(), name.end() - kExtension.size(),
                       [](char c) { return c >= '0' && c <= '9'; }) &&
           (entry.is_symlink(ignored) || entry.is_regular_file(ignored));
}

// The screen with the cursor and blinking text shown, whatever the frame: two pictures that
// differ only in the blink phase show the same screen.
Image steadyPicture(const pc::Machine& machine) {
    return renderScreen(machine.vga(), machine.memory(), 0);
}

}  // namespace

bool ScreenshotStrip::prepare(std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(directory_, failure);
    if (!failure && !std::filesystem::is_directory(directory_, failure)) {
        if (error) *error = "not a directory";
        return false;
    }
    std::filesystem::directory_iterator entries(directory_, failure);
    for (; !failure && entries != std::filesystem::directory_iterator();
         entries.increment(failure)) {
        if (isNumberedPicture(*entries)) std::filesystem::remove(entries->path(), failure);
    }
    if (!failure) return true;
    if (error) *error = failure.message();
    return false;
}

void ScreenshotStrip::take(const pc::Machine& machine) {
    add(renderScreen(machine), steadyPicture(machine));
}

void ScreenshotStrip::takeFinal(const pc::Machine& machine) {
    Image steady = steadyPicture(machine);
    if (count_ > 0 && steady == lastSteady_) return;
    add(renderScreen(machine), std::move(steady));
}

void ScreenshotStrip::add(const Image& image, Image steady) {
    if (!error_.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "%04d.png", count_ + 1);
    const std::filesystem::path path = directory_ / name;
    std::string why;
    if (!writePng(image, path.string(), &why)) {
        error_ = path.string() + ": " + why;
        return;
    }
    ++count_;
    lastSteady_ = std::move(steady);
}

}  // namespace host
