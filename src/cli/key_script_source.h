// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a headless run's key script comes from: --keys, or --keys-file (- for standard input).

#include <optional>
#include <string>

#include "cli/command_line.h"

namespace cli {

struct KeyScriptText {
    std::string text;
    std::string error;  // empty when the text could be read
};

// The script's text. A file's one final line break belongs to the file, not to the keys.
KeyScriptText readKeyScript(const CommandLine& line);

}  // namespace cli
