// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/message.h"

#include <cstdio>
#include <string>

#include "host/common/terminal_text.h"

namespace host {

void printMessage(std::string_view text) {
    // One write for the whole line, so that it is not interleaved with other output. A name in
    // it reaches the terminal escaped.
    const std::string line = "kvxapp: " + terminalText(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace host
