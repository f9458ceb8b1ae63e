// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads arguments against a table of options (options/option_table.h): --name VALUE or
// --name=VALUE, each option once.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_table.h"
#include "options/option_values.h"

namespace options {

// Walks the arguments from left to right, finds each name in the table and lets that option's
// parser store the value straight into the caller's settings. The first bad argument ends the walk
// with a message, and what earlier options stored stays in the settings. The names in the result
// are views taken from the table, not from the arguments, so their text must outlive the result.
struct ParseResult {
    std::string error;                 // one line; empty when every argument is good
    std::set<std::string_view> given;  // the names of the options given
};

// The pointer returned points into `groups`, so it lasts only as long as those vectors stay
// unchanged.
template <typename Settings>
const Option<Settings>* findOption(const std::vector<OptionGroup<Settings>>& groups,
                                   std::string_view name) {
    for (const OptionGroup<Settings>& group : groups) {
        for (const Option<Settings>& option : group.options) {
            if (option.name == name) return &option;
        }
    }
    return nullptr;
}

template <typename Settings>
ParseResult parseOptions(const std::vector<OptionGroup<Settings>>& groups,
                         const std::vector<std::string>& arguments, Settings& settings) {
    ParseResult result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> inlineValue;
        // The split is at the first '=', so "--name=a=b" has the value "a=b". "--name=" gives an
        // empty value, which is not the same as none.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        const Option<Settings>* option = findOption(groups, argument);
        if (!option) {
            result.error = argument.starts_with("-")
                               ? "unknown option " + shown(argument) + " (see --help)"
                               : "unexpected argument " + shown(argument) + " (see --help)";
            return result;
        }
        const std::string name(option->name);
        // insert reports false for a name already in the set, so a repeat stops here before its
        // value is applied.
        if (!result.given.insert(option->name).second) {
            result.error = name + " is given twice";
            return result;
        }
        std::string_view value;
        if (option->parser.takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                // The next argument is the value whatever it looks like, even "--dos"; stepping
                // `i` keeps the loop from reading it again as an option.
                value = arguments[++i];
            } else {
                result.error = name + " needs a value";
                return result;
            }
        } else if (inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        if (!option->parser.apply(settings, value)) {
            result.error = "bad value '" + shown(value) + "' for " + name + ": expected " +
                           std::string(option->parser.expected);
            return result;
        }
    }
    return result;
}

}  // namespace options
