// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/screenshot/screenshot_strip.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/common/frame_renderer.h"
#include "host/screenshot/png_writer.h"
#include "pc/machine.h"

namespace host {

namespace {

constexpr std::string_view kExtension = ".png";

// DIGITS.png with at least four digits: the shape of a strip's names.
bool isNumberedName(const std::string& name) {
    return name.size() >= 4 + kExtension.size() && name.ends_with(kExtension) &&
           std::all_of(name.begin(), name.end() - kExtension.size(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A name this run may write: 0001.png to 9999.png.
bool isStripName(const std::string& name) {
    return isNumberedName(name) && name.size() == 4 + kExtension.size() && name != "0000.png";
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
    // The names of that shape are looked at first, and only those this run may write go, so
    // that no earlier picture follows this run's last; a folder that holds another (as
    // 20241224.png) is not a strip's and is left alone. A link at such a name goes too (not
    // what it points to), as the new picture would be written through it.
    std::vector<std::filesystem::path> earlier;
    std::filesystem::directory_iterator entries(directory_, failure);
    for (; !failure && entries != std::filesystem::directory_iterator();
         entries.increment(failure)) {
        const std::string name = entries->path().filename().string();
        if (!isNumberedName(name)) continue;
        if (!isStripName(name)) {
            if (error) *error = "it holds " + name + ", not a picture this strip would write";
            return false;
        }
        std::error_code ignored;
        if (entries->is_symlink(ignored) || entries->is_regular_file(ignored))
            earlier.push_back(entries->path());
    }
    for (const std::filesystem::path& path : earlier) {
        if (failure) break;
        std::filesystem::remove(path, failure);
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
