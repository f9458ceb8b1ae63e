// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line's options and exit statuses, written once: the parser, --help, the man
// page's OPTIONS and EXIT STATUS and the README's tables are all made from these tables. An
// option is one entry in optionGroups() (and its field in CommandLine).

#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "options/option_table.h"

namespace cli {

using OptionGroup = options::OptionGroup<CommandLine>;
using Option = options::Option<CommandLine>;

struct ExitStatusHelp {
    std::string_view codes;  // "0", or "129, 130, 143"
    std::string_view text;
    std::string_view more;
};

const std::vector<OptionGroup>& optionGroups();
const std::vector<ExitStatusHelp>& exitStatuses();

}  // namespace cli
