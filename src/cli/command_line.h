// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// kvxapp's command line: the machine's profile, the host and its options.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/run_terminal.h"
#include "host/window/window_options.h"
#include "pc/profile.h"

namespace cli {

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;

    pc::Profile profile;

    bool headless = false;
    std::optional<std::string> keys;      // --keys: the key script itself
    std::optional<std::string> keysFile;  // --keys-file: a file holding it, "-" standard input
    std::string dumpScreenPath;           // "" none, "-" standard output
    std::string dumpCellsPath;            // --dump-cells: "" none, "-" standard output
    std::string screenshotPath;           // --screenshot: "" none
    std::string screenshotsDir;           // --screenshots: "" none
    std::string recordPath;               // --record: "" none, else FILE.gif or FILE.cast

    host::TerminalOptions terminal;

    // --spool (the folder itself is the profile's spoolDirectory): the applications a spool
    // holds at most before a new session is turned away.
    int spoolMax = 10000;

    bool window = false;  // --window: in a desktop window
    host::WindowOptions windowOptions;
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::string error;  // one line without the "kvxapp: " prefix; empty when the line is good
    bool ok() const { return error.empty(); }
};

// What --record makes, by the file's name: an animated GIF of a headless run (FILE.gif), or an
// asciicast of what a terminal was sent (FILE.cast); the ending in any case.
bool isGifRecording(std::string_view path);
bool isCastRecording(std::string_view path);

// `arguments` without the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string helpText();
std::string versionText();

}  // namespace cli
