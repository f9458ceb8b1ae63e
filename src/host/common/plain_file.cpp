// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/plain_file.h"

#include <filesystem>

namespace host {

void removePlainFile(const std::string& path) {
    // A missing path or a failed removal passes silently.
    std::error_code ignored;
    // symlink_status does not follow a link, so the link itself fails the test and stays.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
        std::filesystem::remove(path, ignored);
}

}  // namespace host
