// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What each option and exit status means, written once: --help, the man page's OPTIONS and
// EXIT STATUS and the README's tables are all made from these tables.

#include <string_view>
#include <vector>

namespace cli {

struct OptionHelp {
    std::string_view synopsis;  // the option and what follows it: "--cpu 8086|...|host"
    std::string_view text;      // what it does, as --help says it
    std::string_view more;      // whole sentences the man page and the README add, or ""
};

struct OptionGroup {
    std::string_view heading;  // "The machine"
    std::vector<OptionHelp> options;
    std::string_view note;  // a sentence after the group, or ""
};

struct ExitStatusHelp {
    std::string_view codes;  // "0", or "129, 130, 143"
    std::string_view text;
    std::string_view more;
};

const std::vector<OptionGroup>& optionGroups();
const std::vector<ExitStatusHelp>& exitStatuses();

// The option a synopsis names: its first word.
std::string_view optionName(const OptionHelp& option);

}  // namespace cli
