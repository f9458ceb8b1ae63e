// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/screenshot/screenshot_strip.h"

#include <cstdio>
#include <system_error>

#include "host/common/frame_renderer.h"
#include "host/screenshot/png_writer.h"
#include "pc/machine.h"

namespace host {

bool ScreenshotStrip::prepare(std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(directory_, failure);
    if (!failure && std::filesystem::is_directory(directory_, failure)) return true;
    if (error) *error = failure ? failure.message() : "not a directory";
    return false;
}

namespace {

// The screen with the cursor and blinking text shown, whatever the frame: two pictures that
// differ only in the blink phase show the same screen.
Image steadyPicture(const pc::Machine& machine) {
    return renderScreen(machine.vga(), machine.memory(), 0);
}

}  // namespace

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
