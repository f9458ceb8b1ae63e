// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/message.h"

#include <cstdio>
#include <string>

namespace host {

void printMessage(std::string_view text) {
    // One write for the whole line, so that it is not interleaved with other output.
    const std::string line = "kvxapp: " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace host
