// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <set>
#include <string_view>

#include "cli/option_table.h"
#include "options/parse_options.h"

namespace cli {
namespace {

// Whether `path` is a name with `ending` (lower case) after something, in any case.
bool endsWith(std::string_view path, std::string_view ending) {
    return path.size() > ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), path.rbegin(), [](char e, char c) {
               return e == std::tolower(static_cast<unsigned char>(c));
           });
}

// Combinations that each option allows alone but that make no sense together.
std::string checkCombination(const CommandLine& line, const std::set<std::string_view>& given) {
    // A door's session is a person at a terminal: nothing else may decide what is typed or
    // where anything is written.
    if (given.contains("--spool")) {
        for (std::string_view name :
             {"--window", "--headless", "--keys", "--keys-file", "--dump-screen", "--dump-cells",
              "--screenshot", "--screenshots", "--record"}) {
            if (given.contains(name))
                return "--spool runs only in a terminal; it does not go with " + std::string(name);
        }
    } else if (given.contains("--spool-max")) {
        return "--spool-max works only with --spool";
    }
    if (given.contains("--idle-limit") && (line.window || line.headless))
        return "--idle-limit works only in a terminal";
    if (line.keys && line.keysFile)
        return "give the key script with --keys or --keys-file, not both";
    if (line.window && line.headless) return "--window and --headless do not go together";
    if (!line.window) {
        for (std::string_view name : {"--scale", "--aspect", "--fullscreen"}) {
            if (given.contains(name)) return std::string(name) + " works only with --window";
        }
    } else if (given.contains("--colors")) {
        return "--colors is for the terminal; it does not go with --window";
    }
    if (isGifRecording(line.recordPath) && !line.headless)
        return "--record FILE.gif works only with --headless";
    if (isCastRecording(line.recordPath) && (line.headless || line.window))
        return "--record FILE.cast records a terminal; it does not go with " +
               std::string(line.headless ? "--headless" : "--window");
    if (!line.headless) {
        for (std::string_view name : {"--keys", "--keys-file", "--dump-screen", "--dump-cells",
                                      "--screenshot", "--screenshots"}) {
            if (given.contains(name)) return std::string(name) + " works only with --headless";
        }
    } else if (given.contains("--colors")) {
        return "--colors is for the terminal; it does not go with --headless";
    }
    return "";
}

}  // namespace

bool isGifRecording(std::string_view path) {
    return endsWith(path, ".gif");
}

bool isCastRecording(std::string_view path) {
    return endsWith(path, ".cast");
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine result;
    CommandLine& line = result.commandLine;
    // --help and --version answer whatever else the line says.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::Help;
            return result;
        }
    }
    for (const std::string& argument : arguments) {
        if (argument == "--version") {
            line.action = CommandLine::Action::Version;
            return result;
        }
    }

    const options::ParseResult parsed = options::parseOptions(optionGroups(), arguments, line);
    result.error = parsed.error.empty() ? checkCombination(line, parsed.given) : parsed.error;
    // A door is not held open by a session that went away from its keyboard.
    if (parsed.given.contains("--spool") && !parsed.given.contains("--idle-limit"))
        line.terminal.idleLimit = std::chrono::minutes(15);
    return result;
}

}  // namespace cli
