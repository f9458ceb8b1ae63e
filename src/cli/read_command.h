// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// kvxapp read [--format table|json|csv] FILE...: the application files read back, for the
// group that receives them. Each file that is not one is reported by name and line on standard
// error, the others are still read; the exit status is 2 when any was not.

#include <span>
#include <string>

namespace cli {

// `arguments` are those after "read" (a view: there may be many thousands).
int runReadCommand(std::span<const std::string> arguments);

std::string readHelpText();

}  // namespace cli
