#include "host/screenshot/screenshot_strip.h"

#include <cstdio>
#include <system_error>

#include "host/screenshot/png_writer.h"
#include "host/common/frame_renderer.h"

namespace host {

bool ScreenshotStrip::prepare(std::string* error) {
    std::error_code failure;
    std::filesystem::create_directories(directory_, failure);
    if (!failure && std::filesystem::is_directory(directory_, failure)) return true;
    if (error) *error = failure ? failure.message() : "not a directory";
    return false;
}

void ScreenshotStrip::take(const pc::Machine& machine) {
    add(renderScreen(machine));
}

void ScreenshotStrip::takeFinal(const pc::Machine& machine) {
    Image image = renderScreen(machine);
    if (count_ > 0 && image == last_) return;
    add(image);
}

void ScreenshotStrip::add(const Image& image) {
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
    last_ = image;
}

}  // namespace host
