// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A table of options, written once: each entry gives the option's name, how its value is read
// and stored, and what it means. The parser reads the table (options/parse_options.h), and so
// do --help, the man page and the README (tools/make_option_docs.cpp). `Settings` is what the
// options fill in: the command line's, or the page's machine profile.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace options {

// How an option's value is read: whether it takes one, and what a valid one looks like.
template <typename Settings>
struct ValueParser {
    bool takesValue = false;
    // Stores the value (empty for a flag); false when the value is not valid for the option.
    std::function<bool(Settings&, std::string_view)> apply;
    std::string_view expected;  // what a valid value looks like, for the error message
};

// A flag: `set` records that it was given.
template <typename Settings>
ValueParser<Settings> flag(std::function<void(Settings&)> set) {
    return {false,
            [set](Settings& settings, std::string_view) {
                set(settings);
                return true;
            },
            ""};
}

// A value read by `parse` (an optional, empty when the text is not valid) and kept by `store`.
template <typename Settings, typename Parse, typename Store>
ValueParser<Settings> value(Parse parse, Store store, std::string_view expected) {
    return {true,
            [parse, store](Settings& settings, std::string_view text) {
                const auto parsed = parse(text);
                if (parsed) store(settings, *parsed);
                return parsed.has_value();
            },
            expected};
}

// A value checked and kept by `apply` itself.
template <typename Settings>
ValueParser<Settings> custom(std::function<bool(Settings&, std::string_view)> apply,
                             std::string_view expected) {
    return {true, std::move(apply), expected};
}

// One line of the help: what follows the option's name, what it does, and the whole sentences
// the man page and the README add.
struct Usage {
    std::string_view value;  // "MAJOR.MINOR"; "" for a flag
    std::string_view text;   // as --help says it
    std::string_view more;   // or ""
};

// The option and what follows it, as the help shows it: "--cpu 8086|80186|...|host".
inline std::string synopsis(std::string_view name, const Usage& usage) {
    return std::string(name) + (usage.value.empty() ? "" : " ") + std::string(usage.value);
}

template <typename Settings>
struct Option {
    std::string_view name;  // "--cpu"
    ValueParser<Settings> parser;
    std::vector<Usage> usages;  // its lines in the help: one, or one for each way to give it
};

template <typename Settings>
struct OptionGroup {
    std::string_view heading;  // "The machine"
    std::vector<Option<Settings>> options;
    std::string_view note;  // a sentence after the group, or ""
};

// `group` for settings that hold the group's own: `part` gives them.
template <typename Settings, typename Part, typename GetPart>
OptionGroup<Settings> lifted(const OptionGroup<Part>& group, GetPart part) {
    OptionGroup<Settings> out{group.heading, {}, group.note};
    for (const Option<Part>& option : group.options) {
        auto apply = [part, inner = option.parser.apply](Settings& settings,
                                                         std::string_view text) {
            return inner(part(settings), text);
        };
        out.options.push_back({option.name,
                               {option.parser.takesValue, apply, option.parser.expected},
                               option.usages});
    }
    return out;
}

}  // namespace options
