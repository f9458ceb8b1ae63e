// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/option_table.h"

#include <chrono>
#include <optional>
#include <string>

#include "options/machine_options.h"
#include "options/option_values.h"

namespace cli {
namespace {

using options::custom;
using options::flag;
using options::value;
using L = CommandLine;

// A file or folder name, kept as given; "-" (a standard stream) only where `standardStream`.
options::ValueParser<L> name(std::string L::*field, bool standardStream,
                             std::string_view expected) {
    // The field and the flag are captured by value because the lambda lives on in the static
    // option table after name() has returned. `expected` is only a view; the calls below pass
    // string literals, which last for the whole run.
    return custom<L>(
        [field, standardStream](L& l, std::string_view text) {
            // The field is set before the value is judged, so a refused text stays in it; only the
            // result tells whether it may be used.
            l.*field = std::string(text);
            // Only the exact text "-" depends on standardStream; "./-" passes either way, and an
            // empty name never does.
            return !text.empty() && (standardStream || text != "-");
        },
        expected);
}

// A whole number of seconds, minutes or hours: "90s", "15m", "2h"; from 1 s to a day.
std::optional<pc::Duration> parseDuration(std::string_view text) {
    // The shortest duration is one digit and a unit, as "1s". This check also keeps back() and the
    // substr below from running on an empty text.
    if (text.size() < 2) return std::nullopt;
    const char unit = text.back();
    // Units are lower case only, and 0 marks an unknown one. A bare "90" has '0' as its unit and
    // is refused below, so a number without a unit is never taken as seconds.
    const int seconds = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
    // Five digits are enough for a whole day in seconds, 86400s. They also keep the product below
    // small: 99999 * 3600 = 359996400 still fits a 32-bit int.
    const auto count = options::parseDecimal(text.substr(0, text.size() - 1), 5);
    // The tests for a missing count come before it is dereferenced. The limit applies to the
    // product, not the digits: 24h is 86400 and passes, 25h is 90000 and is refused; 1440m passes,
    // 1441m does not.
    if (seconds == 0 || !count || *count == 0 || *count * seconds > 24 * 3600) return std::nullopt;
    return std::chrono::seconds(*count * seconds);
}

// Unlike name(), this writes the field only once the value is known to be good, so a refused scale
// leaves the one that was there.
bool applyScale(L& l, std::string_view text) {
    const auto scale = options::parseDecimal(text, 2);
    // Two digits still let 0 and 17 to 99 through, so the range is checked here. The bounds are
    // also written out in the "expected" text and the help of --scale, and must change together
    // with them.
    if (!scale || *scale < 1 || *scale > 16) return false;
    l.windowOptions.scale = *scale;
    return true;
}

bool applyAspect(L& l, std::string_view text) {
    // The match is exact, case included. The next line relies on it: whatever is not "square"
    // there must be "4:3", so a further shape needs a change in both lines.
    if (text != "square" && text != "4:3") return false;
    l.windowOptions.aspect = text == "square" ? host::Aspect::Square : host::Aspect::FourThree;
    return true;
}

}  // namespace

// The table is built on the first call and shared by every later one, so references into it stay
// good while the program runs. parseCommandLine hands it to the parser and helpText prints it in
// this order, groups and options alike. The parsers here judge one value at a time; rules between
// options are in checkCombination, which looks options up by their spelled names, so renaming one
// here means renaming it there too.
const std::vector<OptionGroup>& optionGroups() {
    // The machine's options are written for a pc::Profile; lifted() gets a lambda that finds the
    // profile inside the CommandLine, so they can stand in the same table as the others.
    static const std::vector<OptionGroup> kGroups = {
        options::lifted<L>(options::machineOptions(),
                           [](L& l) -> pc::Profile& { return l.profile; }),
        {"Without a terminal",
         {
             {"--headless",
              flag<L>([](L& l) { l.headless = true; }),
              {{"", "run with no terminal, on a virtual clock", ""}}},
             {"--keys",
              custom<L>(
                  [](L& l, std::string_view text) {
                      // Any text is accepted, even an empty one, and the script's syntax is not
                      // looked at here. Since keys is an optional, --keys '' still counts as
                      // given: readKeyScript then returns an empty script, and --keys-file beside
                      // it is refused.
                      l.keys = std::string(text);
                      return true;
                  },
                  ""),
              {{"SCRIPT", "the keys to type (default: none)",
                "Each character types itself; {Enter}, {Esc}, {Tab}, {Backspace}, {Up}, {Down}, "
                "{Left}, {Right}, {Home}, {End}, {Ins}, {Del}, {PgUp}, {PgDn}, {F1} to {F12} and "
                "{Alt+A} to {Alt+Z} are those keys; {{ types {."}}},
             {"--keys-file",
              custom<L>(
                  [](L& l, std::string_view text) {
                      l.keysFile = std::string(text);
                      // "-" passes and is kept as it is; readKeyScript turns it into standard
                      // input. The file is opened there too, so a missing one is not noticed while
                      // the options are parsed.
                      return !text.empty();
                  },
                  "a file name, or - for standard input"),
              {{"FILE",
                "the keys to type, from FILE (- for standard input; one line break at its end is "
                "not a key; 16 MiB at most)",
                ""}}},
             {"--dump-screen",
              name(&L::dumpScreenPath, true, "a file name, or - for standard output"),
              {{"FILE",
                "write the last screen as UTF-8 text to FILE (- for standard output), however the "
                "run ends",
                ""}}},
             {"--dump-cells",
              name(&L::dumpCellsPath, true, "a file name, or - for standard output"),
              {{"FILE",
                "write the last screen's text memory to FILE (- for standard output): a character "
                "and an attribute byte a cell, row by row, however the run ends (as KVXAPP.COM "
                "/SCREEN=FILE)",
                ""}}},
             {"--screenshot",
              name(&L::screenshotPath, false,
                   "a file name, as screen.png (a picture does not go to standard output)"),
              {{"FILE",
                "write the last screen as a PNG picture to FILE, as a VGA shows it, however the "
                "run ends",
                "A picture never goes to standard output."}}},
             {"--screenshots",
              name(&L::screenshotsDir, false,
                   "a directory name (pictures do not go to standard output)"),
              {{"DIR",
                "write a numbered PNG (DIR/0001.png, ...) each time the program waits for a key, "
                "and one of the last screen, after removing DIR's numbered PNGs from before; the "
                "keys then go in one at a time, each when one is awaited",
                ""}}},
         },
         "An output at an application file's name (*-KVX.APP here) is refused; one that cannot "
         "be written whole is removed."},
        {"In a terminal (at least 80x25; TERM must name it)",
         {
             {"--colors",
              value<L>(
                  host::colourModeFromName,
                  [](L& l, host::ColourMode m) { l.terminal.colours = m; },
                  "truecolor, 256, 16, ansi, palette or mono"),
              {{"truecolor|256|16|ansi|palette|mono",
                "the terminal's colours; palette sets the terminal's own to the VGA's, mono draws "
                "without colours (default: from what the terminal answers, else from COLORTERM "
                "and TERM; see docs/terminal.md)",
                "With palette the cells use the terminal's indexed colours: the first 16 are set "
                "to the VGA's colours as they change (OSC 4), and at half height further entries "
                "to the shades that mix two of them, so a fade costs a few bytes a step; the "
                "entries set are put back as they were however the run ends."}}},
             {"--quiet",
              flag<L>([](L& l) {
                  // Both hosts' options are set because --window may come later on the line, so
                  // the host is not yet known here.
                  l.terminal.quiet = true;
                  l.windowOptions.quiet = true;
              }),
              {{"", "no bell for the PC speaker (in a window: no sound)", ""}}},
         },
         "Ctrl-C (or Ctrl-\\) ends the program (no file is written); Ctrl-Z suspends it."},
        {"In a window",
         {
             {"--window",
              flag<L>([](L& l) { l.window = true; }),
              {{"",
                "show the PC's VGA picture in a desktop window, at its 70 Hz, with the PC "
                "speaker's sound; Alt+Enter toggles fullscreen; at the end the window keeps the "
                "last screen until a key",
                "The window is SDL2's, on the X display DISPLAY names, else on the Wayland "
                "display of WAYLAND_DISPLAY; one that cannot be opened is named in the message. "
                "With no sound card there is no sound. The window host is a module of its own, "
                "kvxapp-window.so, loaded only for this option. Ctrl-C ends the run as in a "
                "terminal; the mouse moves the program's pointer while it shows one."}}},
             {"--scale",
              custom<L>(applyScale, "a whole number from 1 to 16"),
              {{"N",
                "each VGA dot N pixels wide, 1 to 16 (default: the largest that fits the desktop's "
                "work area; a larger N is shrunk to it, as said)",
                "The window may be resized; the picture stays centred at its shape on black."}}},
             {"--aspect",
              custom<L>(applyAspect, "square or 4:3"),
              {{"square|4:3", "square dots (default), or stretched to the monitor's 4:3",
                "Square dots are sharp at whole scales; the stretched picture is smoothly "
                "filtered."}}},
             {"--fullscreen",
              flag<L>([](L& l) { l.windowOptions.fullscreen = true; }),
              {{"", "start in fullscreen", ""}}},
         },
         ""},
        {"Recording a run",
         {
             {"--record",
              custom<L>(
                  [](L& l, std::string_view text) {
                      l.recordPath = std::string(text);
                      // Both tests ignore case and want something before the ending: "RUN.GIF"
                      // passes, ".gif" alone does not. Whether the kind suits the host is left to
                      // checkCombination, which runs when the whole line has been parsed, so
                      // --record may stand before --headless.
                      return isGifRecording(text) || isCastRecording(text);
                  },
                  "a file name ending in .gif or .cast"),
              {{"FILE",
                "record the run: with --headless to FILE.gif, an animated GIF of the run as a "
                "VGA shows it, in the DAC's own colours and at the machine's pace, whose last "
                "frame is the last screen; in a terminal to FILE.cast, an asciicast of everything "
                "the terminal is sent, with its times, for asciinema play",
                "The GIF's frames are 20 ms steps of the machine's clock, so a fade keeps its "
                "pace; the same keys make the same GIF. The cast holds nothing typed but what the "
                "screen shows. A recording that cannot be written whole is removed, and the run "
                "then ends with status 1. docs/recording.md tells more."}}},
         },
         ""},
        {"Taking applications over ssh (a door; see docs/door.md)",
         {
             {"--spool",
              custom<L>(
                  [](L& l, std::string_view text) {
                      // name() takes a pointer to a string member of CommandLine itself; this
                      // field is inside the profile, so it has a lambda of its own. Giving --spool
                      // also brings a 15 minute idle limit, which parseCommandLine adds afterwards
                      // unless --idle-limit was given.
                      l.profile.spoolDirectory = std::string(text);
                      return !text.empty();
                  },
                  "a folder's name"),
              {{"DIR",
                "write the application file into DIR under a name of its own, a stamp before the "
                "program's name (UTC time, host, process), never replacing a file; only in a "
                "terminal",
                "The file appears whole or not at all, with mode 0640, and is on the disk with its "
                "folder's entry before the screen says \"done\"."}}},
             {"--spool-max",
              custom<L>(
                  [](L& l, std::string_view text) {
                      const auto most = options::parseDecimal(text, 7);
                      // The seven digits allowed above already set the upper bound, 9999999, so
                      // only 0 is left to refuse.
                      if (!most || *most == 0) return false;
                      l.spoolMax = *most;
                      return true;
                  },
                  "a whole number of files from 1 to 9999999"),
              {{"FILES",
                "the files DIR may hold (default 10000); when it holds them, or its disk has less "
                "than 1 MiB free, a new session is turned away before the report",
                ""}}},
             {"--idle-limit",
              value<L>(
                  parseDuration, [](L& l, pc::Duration d) { l.terminal.idleLimit = d; },
                  "seconds, minutes or hours up to a day, as 90s, 15m or 1h"),
              {{"DURATION",
                "end the run when no key has come for DURATION (as 90s, 15m or 1h; default with "
                "--spool 15m, else none); nothing is written",
                ""}}},
         },
         "A dropped connection (a hangup, the end of the terminal's input) ends the run at once; "
         "nothing is written."},
        // Both answer before anything else on the line is looked at (parseCommandLine).
        {"Other options",
         {
             {"--help",
              flag<L>([](L& l) { l.action = CommandLine::Action::Help; }),
              {{"", "show this help and exit", ""}}},
             {"--version",
              flag<L>([](L& l) { l.action = CommandLine::Action::Version; }),
              {{"", "show the version and exit", ""}}},
         },
         ""},
    };
    return kGroups;
}

// The codes are plain text, not derived from pc::ExitStatus, so a status that changes there must
// be changed here by hand. helpText prints the codes and the text of each entry but not its third
// string.
const std::vector<ExitStatusHelp>& exitStatuses() {
    // helpText starts the text at column 7 and wants two blanks before it. "  70" takes 4 columns
    // and is padded to 7; "  128+N" already fills 7, so its text begins on the next line.
    static const std::vector<ExitStatusHelp> kStatuses = {
        {"0", "the program ended (file written, or quit from the menu)", ""},
        {"1", "the run failed for another reason; --help or --version could not write its text",
         ""},
        {"2",
         "a bad command line or key script; no terminal (or TERM unset or dumb) without "
         "--headless, or no window could be opened; the application file not written; an "
         "output aimed at the application file; a key script over 16 MiB",
         "The console then says \"Can't write to: NAME?!\"; so it does when a read-only file, a "
         "directory or a device has the file's name."},
        {"3", "headless: the key script ran out while the program waits for a key",
         "No file is written."},
        {"4", "no key came for the idle limit (--idle-limit)", "No file is written."},
        {"5", "--spool: the spool is full, so no application is taken now", ""},
        {"70",
         "an internal error, also out of memory (the terminal is restored first, then the "
         "message printed)",
         ""},
        {"128+N",
         "ended by signal N, the terminal restored first: 129 SIGHUP (the terminal hung up, the "
         "window was closed or its display went away), 130 Ctrl-C (SIGINT), 131 Ctrl-\\ (SIGQUIT), "
         "143 SIGTERM, 142 "
         "SIGALRM (timeout -s ALRM), 152 SIGXCPU (ulimit -t), and so on for every signal that "
         "ends a process",
         "No file is written. A fault's signal (SEGV, ABRT, BUS, FPE, ILL, TRAP, SYS) ends "
         "the process by the signal itself, which the shell reports as the same number. In a "
         "window Ctrl-C gives 130, and closing the window during the run or its display going "
         "away 129."},
    };
    return kStatuses;
}

}  // namespace cli
