// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/run_kvxapp.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/key_script_source.h"
#include "cli/read_command.h"
#include "cli/spool_check.h"
#include "cli/window_module_loader.h"
#include "host/common/message.h"
#include "host/headless/key_script.h"
#include "host/headless/run_headless.h"
#include "host/terminal/run_terminal.h"
#include "pc/exit_status.h"

namespace cli {
namespace {

// Turns a command line into an exit status by choosing what runs: the read command, a help or
// version text, or the program on a window, headless or terminal host. Control goes from runKvxapp
// through run, which parses the arguments and hands the parsed line to the launcher of the chosen
// host. The headless and terminal launchers check what they need first, and a failed check prints
// a message and returns its status without starting the host.
int refuse(const std::string& why) {
    host::printMessage(why);
    return pc::statusCode(pc::ExitStatus::Refused);
}

int runHeadless(const CommandLine& line, const std::function<void()>& program) {
    // The key script is read and parsed in full before the host starts, so a bad one ends in a
    // message before any of the program has run.
    const KeyScriptText source = readKeyScript(line);
    if (!source.error.empty()) return refuse(source.error);
    const host::KeyScript script = host::parseKeyScript(source.text);
    if (!script.ok()) return refuse("bad key script at " + script.describeError());
    host::HeadlessOptions options;
    options.keys = script.keys;
    options.dumpScreenPath = line.dumpScreenPath;
    options.dumpCellsPath = line.dumpCellsPath;
    options.screenshotPath = line.screenshotPath;
    options.screenshotsDir = line.screenshotsDir;
    options.recordPath = line.recordPath;
    return host::runHeadless(line.profile, options, program);
}

int runInTerminal(const CommandLine& line, const std::function<void()>& program) {
#ifdef KVX_TERMINAL_HOST
    // A profile with a spool folder marks a door run: its user gets messages about ssh, and its
    // spool is checked before the session.
    const bool door = !line.profile.spoolDirectory.empty();
    if (const std::string why = host::terminalMissing(); !why.empty())
        return refuse(door ? "the application form needs a terminal; connect with ssh -t" : why);
    if (door) {
        // The applicant cannot use --headless: what the terminal needs is said plainly.
        if (!host::terminalUnfit(std::getenv("TERM")).empty())
            return refuse(
                "the application form needs a full-screen terminal (TERM is unset or "
                "dumb); connect with ssh -t from one");
        const SpoolCheck spool = checkSpool(line.profile.spoolDirectory, line.spoolMax);
        // The status goes back as checkSpool gave it, since an unusable spool and a full one end
        // differently; refuse would make both Refused.
        if (spool.status != 0) {
            host::printMessage(spool.message);
            return spool.status;
        }
    }
    host::TerminalOptions options = line.terminal;
    // The one recording path serves two hosts: it becomes castPath here and recordPath in
    // runHeadless.
    options.castPath = line.recordPath;
    return host::runInTerminal(line.profile, options, program);
#else
    (void)program;
    (void)line;
    return refuse("this build has no terminal host; use --headless");
#endif
}

int runInWindow(const CommandLine& line, const std::function<void()>& program) {
#ifdef KVX_WINDOW_HOST
    return runWindowModule(line.profile, line.windowOptions, program);
#else
    (void)program;
    (void)line;
    return refuse("this kvxapp was built without the window host (SDL2 was not found)");
#endif
}

// --help and --version: their text is all they do, so a text that cannot be written (a full
// disk, a closed standard output) is their failure.
int show(const std::string& text, const char* what) {
    // fputs may only fill the buffer, so a full disk can first show at fflush; the text counts as
    // written only when all three tests pass.
    const bool written =
        std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (written) return pc::statusCode(pc::ExitStatus::Ended);
    host::printMessage(std::string("cannot write the ") + what + ": " + std::strerror(errno));
    return pc::statusCode(pc::ExitStatus::Failed);
}

int run(int argc, char** argv, const std::function<void()>& program) {
    // Skips the program name; with argc 0 both ends are argv and the list is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Recognised only as the first argument and before parseCommandLine, so the options of read do
    // not reach that parser.
    if (!arguments.empty() && arguments[0] == "read")
        return runReadCommand(std::span(arguments).subspan(1));
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.ok()) return refuse(parsed.error);
    const CommandLine& line = parsed.commandLine;
    switch (line.action) {
        case CommandLine::Action::Help:
            return show(helpText(), "help");
        case CommandLine::Action::Version:
            return show(versionText(), "version");
        case CommandLine::Action::Run:
            break;
    }
    // The window is tested first, so it wins if headless is set too; with neither, the terminal is
    // the default.
    if (line.window) return runInWindow(line, program);
    return line.headless ? runHeadless(line, program) : runInTerminal(line, program);
}

}  // namespace

int runKvxapp(int argc, char** argv, const std::function<void()>& program) {
    // Out of memory before or around the run (the machine itself, a host's buffers): the host
    // has put its terminal or window back while the exception left it, so the message is seen.
    try {
        // Only std::bad_alloc is turned into a status; any other exception goes on to the caller.
        return run(argc, argv, program);
    } catch (const std::bad_alloc&) {
        host::printMessage("internal error: out of memory");
        return pc::statusCode(pc::ExitStatus::InternalError);
    }
}

}  // namespace cli
