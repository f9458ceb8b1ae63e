// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "cli/option_table.h"

namespace {

using Arguments = std::vector<std::string>;
using cli::CommandLine;

// A line that must parse. The row gives a predicate, not a whole expected CommandLine, so it
// checks just the fields its options touch; a field that the predicate leaves out is not tested by
// that row.
struct GoodCase {
    // The options alone, with no program name in front: `{}` stands for a run without arguments.
    Arguments arguments;
    // The std::function lets lambdas of different types share one array. It passes a const
    // CommandLine, so the `auto&` parameters deduce a const type and a predicate cannot alter the
    // result.
    std::function<bool(const CommandLine&)> holds;
    const char* what;
};

// Both spellings of a value, `--cpu 8086` and `--cpu=80386`, must give the same kind of result, so
// the rows mix them. A new option needs a row here for its accepted values and one in the refusal
// table below for its bad ones.
TEST(CommandLine, FillsTheProfileAndTheHostOptions) {
    const GoodCase cases[] = {
        {{},
         [](const CommandLine& l) {
             // `!l.keys` holds when no script was given at all, which differs from an empty
             // script: the row with `--keys ""` expects `l.keys == ""`. The start time, Sound
             // Blaster and DESQview are likewise absent, not zero.
             return l.action == CommandLine::Action::Run && l.profile.cpu == pc::CpuKind::Host &&
                    l.profile.dos == pc::Version{6, 22} && l.profile.vga &&
                    l.profile.videoMode == 3 && !l.profile.soundBlaster && !l.profile.desqview &&
                    l.profile.windows == pc::WindowsMode::None && !l.profile.startTime &&
                    !l.headless && !l.keys && !l.keysFile && l.dumpScreenPath.empty() &&
                    l.terminal.colours == host::ColourMode::Auto && !l.terminal.quiet;
         },
         "defaults"},
        {{"--cpu", "8086"}, [](auto& l) { return l.profile.cpu == pc::CpuKind::I8086; }, "8086"},
        {{"--cpu", "80186"}, [](auto& l) { return l.profile.cpu == pc::CpuKind::I80186; }, "186"},
        {{"--cpu", "80286"}, [](auto& l) { return l.profile.cpu == pc::CpuKind::I80286; }, "286"},
        {{"--cpu=80386"}, [](auto& l) { return l.profile.cpu == pc::CpuKind::I80386; }, "386"},
        {{"--cpu", "80486"}, [](auto& l) { return l.profile.cpu == pc::CpuKind::I80486; }, "486"},
        {{"--cpu", "host"}, [](auto& l) { return l.profile.cpu == pc::CpuKind::Host; }, "host"},
        {{"--dos", "5.0"},
         [](auto& l) {
             return l.profile.dos == pc::Version{5, 0};
         },
         "5.0"},
        {{"--dos", "3.3"},
         [](auto& l) {
             // A single digit after the point counts as tens: "3.3" becomes minor 30, the same as
             // "3.30", and not minor 3. Two digits are taken as they are, as with 20.30 below.
             return l.profile.dos == pc::Version{3, 30};
         },
         "3.30"},
        {{"--dos", "20.30"},
         [](auto& l) {
             // The major number may have two digits; the refusal table has 100.0 as one that is
             // too long.
             return l.profile.dos == pc::Version{20, 30};
         },
         "OS/2"},
        {{"--windows", "standard"},
         [](auto& l) { return l.profile.windows == pc::WindowsMode::Standard; },
         "standard"},
        {{"--windows", "enhanced:3.11"},
         [](auto& l) {
             // The part before the colon picks the mode and the part after it the version, so both
             // are checked from the one value.
             return l.profile.windows == pc::WindowsMode::Enhanced &&
                    l.profile.windowsVersion == pc::Version{3, 11};
         },
         "enhanced"},
        {{"--windows", "enhanced:4.0"},
         [](auto& l) {
             return l.profile.windowsVersion == pc::Version{4, 0};
         },
         "enhanced 4"},
        {{"--windows", "enhanced"},
         [](auto& l) {
             // Without a colon the mode still parses and the version falls back to 3.10. A colon
             // with an incomplete version, `enhanced:3`, is refused instead of falling back.
             return l.profile.windows == pc::WindowsMode::Enhanced &&
                    l.profile.windowsVersion == pc::Version{3, 10};
         },
         "enhanced, the version left as Windows 3.1 reports it"},
        {{"--desqview", "2.26"},
         [](auto& l) {
             // The profile's version is optional, and comparing it with a plain Version is false
             // when it is empty, so this line also proves that a value was set.
             return l.profile.desqview == pc::Version{2, 26};
         },
         "desqview"},
        {{"--sound-blaster", "0x220"},
         [](auto& l) { return l.profile.soundBlaster && l.profile.soundBlaster->base == 0x220; },
         "sb 0x220"},
        {{"--sound-blaster", "240"},
         [](auto& l) { return l.profile.soundBlaster && l.profile.soundBlaster->base == 0x240; },
         "sb hex without 0x"},
        {{"--no-vga"}, [](auto& l) { return !l.profile.vga; }, "no vga"},
        {{"--video-mode", "7"}, [](auto& l) { return l.profile.videoMode == 7; }, "mode 7"},
        {{"--video-mode", "0"}, [](auto& l) { return l.profile.videoMode == 0; }, "mode 0"},
        {{"--clock", "1992-02-29T23:59:58.99"},
         [](auto& l) {
             // The fields run from year down to hundredths, so the `.99` at the end of the text
             // becomes the last 99. The next row leaves the hundredths out and expects 0.
             return l.profile.startTime == pc::LocalDateTime{1992, 2, 29, 23, 59, 58, 99};
         },
         "leap day"},
        {{"--clock", "2000-02-29T00:00:00"},
         [](auto& l) { return l.profile.startTime == pc::LocalDateTime{2000, 2, 29, 0, 0, 0, 0}; },
         "no hundredths"},
        {{"--headless", "--keys", "ab{Enter}", "--dump-screen", "-"},
         [](auto& l) {
             // The "-" is kept as given in the path; the parser does not turn it into a stream.
             // `keysFile` must stay unset because a script comes from one source or the other.
             return l.headless && l.keys == "ab{Enter}" && !l.keysFile && l.dumpScreenPath == "-";
         },
         "headless"},
        {{"--headless", "--keys", ""}, [](auto& l) { return l.keys == ""; }, "empty script"},
        {{"--headless", "--screenshot", "a.png", "--screenshots=strip"},
         [](auto& l) { return l.screenshotPath == "a.png" && l.screenshotsDir == "strip"; },
         "screenshots"},
        {{"--headless", "--dump-cells", "-"},
         [](auto& l) { return l.dumpCellsPath == "-"; },
         "cells to stdout"},
        {{"--headless", "--record", "run.GIF"},
         [](auto& l) { return l.recordPath == "run.GIF" && cli::isGifRecording(l.recordPath); },
         "a GIF of a headless run"},
        {{"--record=run.cast"},
         [](auto& l) { return l.recordPath == "run.cast" && cli::isCastRecording(l.recordPath); },
         "a cast of a terminal run"},
        {{"--headless", "--keys-file", "-"}, [](auto& l) { return l.keysFile == "-"; }, "stdin"},
        {{"--headless", "--quiet"}, [](auto& l) { return l.terminal.quiet; }, "quiet headless"},
        {{"--colors", "truecolor"},
         [](auto& l) { return l.terminal.colours == host::ColourMode::TrueColour; },
         "truecolor"},
        {{"--colors", "256"},
         [](auto& l) { return l.terminal.colours == host::ColourMode::Colours256; },
         "256"},
        {{"--colors", "16"},
         [](auto& l) { return l.terminal.colours == host::ColourMode::Colours16; },
         "16"},
        {{"--colors=ansi", "--quiet"},
         [](auto& l) { return l.terminal.colours == host::ColourMode::Ansi && l.terminal.quiet; },
         "ansi"},
        {{"--window"},
         [](auto& l) {
             // A scale of 0 means that none was given. It cannot be confused with a user's choice,
             // since `--scale 0` is refused and the accepted range starts at 1.
             return l.window && !l.headless && l.windowOptions.scale == 0 &&
                    l.windowOptions.aspect == host::Aspect::Square && !l.windowOptions.fullscreen &&
                    !l.windowOptions.quiet;
         },
         "window"},
        {{"--window", "--scale", "3", "--aspect=4:3", "--fullscreen", "--quiet"},
         [](auto& l) {
             // With --window, --quiet is expected in the window's options; the headless and
             // terminal rows look for it in `terminal.quiet`.
             return l.windowOptions.scale == 3 &&
                    l.windowOptions.aspect == host::Aspect::FourThree &&
                    l.windowOptions.fullscreen && l.windowOptions.quiet;
         },
         "window options"},
        {{"--spool", "/var/spool/kvxapp"},
         [](auto& l) {
             // Giving a spool changes the idle limit's default to 15 minutes. The `--quiet` row
             // further down shows the default without a spool, which is 0, while `spoolMax` is
             // 10000 in both.
             return l.profile.spoolDirectory == "/var/spool/kvxapp" && l.spoolMax == 10000 &&
                    l.terminal.idleLimit == std::chrono::minutes(15) && !l.headless && !l.window;
         },
         "a door: 15 minutes idle by default"},
        {{"--spool=s", "--idle-limit", "90s", "--spool-max", "20"},
         [](auto& l) {
             // Explicit limits replace the defaults that come with the spool: 90 seconds instead
             // of 15 minutes and 20 files instead of 10000.
             return l.profile.spoolDirectory == "s" && l.spoolMax == 20 &&
                    l.terminal.idleLimit == std::chrono::seconds(90);
         },
         "a door's limits"},
        {{"--idle-limit", "2h"},
         [](auto& l) {
             // The limit stands on its own: setting it must not switch the spool on, so the
             // directory stays empty.
             return l.terminal.idleLimit == std::chrono::hours(2) &&
                    l.profile.spoolDirectory.empty();
         },
         "an idle limit without a spool"},
        {{"--quiet"},
         [](auto& l) { return l.terminal.idleLimit == pc::Duration{0} && l.spoolMax == 10000; },
         "no idle limit by default"},
        {{"--cpu", "bogus", "--help"},
         [](auto& l) { return l.action == CommandLine::Action::Help; },
         "help wins"},
        {{"-h"}, [](auto& l) { return l.action == CommandLine::Action::Help; }, "-h"},
        {{"--version"},
         [](auto& l) { return l.action == CommandLine::Action::Version; },
         "version"},
    };
    for (const GoodCase& c : cases) {
        // The row `--cpu bogus --help` must come out as ok here: a request for help overrides the
        // error of the bad value before it.
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        // EXPECT and not ASSERT, so that one failing row does not hide the results of the rows
        // after it.
        EXPECT_TRUE(parsed.ok()) << c.what << ": " << parsed.error;
        EXPECT_TRUE(c.holds(parsed.commandLine)) << c.what;
    }
}

// A line that must be refused, with the complete message expected for it. A change to the wording
// of a message has to be made here as well.
struct BadCase {
    // At least one argument is needed, because the loop labels a failure with `front()`, which is
    // undefined on an empty vector.
    Arguments arguments;
    const char* error;
};

// Where a line breaks more than one rule, the row also fixes which one is reported: `--spool s
// --keys a` must name the spool conflict, not that --keys needs --headless. The last row has a
// line feed inside the value, which the message shows as `?` so that it stays on one line.
TEST(CommandLine, RefusesBadLinesWithOneLineMessages) {
    const BadCase cases[] = {
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"file.txt"}, "unexpected argument file.txt (see --help)"},
        {{"--cpu"}, "--cpu needs a value"},
        {{"--cpu", "8088"},
         "bad value '8088' for --cpu: expected 8086, 80186, 80286, 80386, 80486 or host"},
        {{"--cpu", "8086", "--cpu", "80286"}, "--cpu is given twice"},
        {{"--dos", "6"}, "bad value '6' for --dos: expected MAJOR.MINOR, as 6.22"},
        {{"--dos", "6.222"}, "bad value '6.222' for --dos: expected MAJOR.MINOR, as 6.22"},
        {{"--dos", "6."}, "bad value '6.' for --dos: expected MAJOR.MINOR, as 6.22"},
        {{"--dos", "-6.22"}, "bad value '-6.22' for --dos: expected MAJOR.MINOR, as 6.22"},
        {{"--dos", "100.0"}, "bad value '100.0' for --dos: expected MAJOR.MINOR, as 6.22"},
        {{"--windows", "enhanced:3"},
         "bad value 'enhanced:3' for --windows: expected standard or enhanced:MAJOR.MINOR, as "
         "enhanced:3.10"},
        {{"--windows", "386"},
         "bad value '386' for --windows: expected standard or enhanced:MAJOR.MINOR, as "
         "enhanced:3.10"},
        {{"--desqview", "two"}, "bad value 'two' for --desqview: expected MAJOR.MINOR, as 2.26"},
        {{"--sound-blaster", "0x"},
         "bad value '0x' for --sound-blaster: expected a port in hexadecimal, as 0x220"},
        {{"--sound-blaster", "0xFFFF"},
         "bad value '0xFFFF' for --sound-blaster: expected a port in hexadecimal, as 0x220"},
        {{"--sound-blaster", "0x22G"},
         "bad value '0x22G' for --sound-blaster: expected a port in hexadecimal, as 0x220"},
        {{"--video-mode", "4"}, "bad value '4' for --video-mode: expected 0, 1, 2, 3 or 7"},
        {{"--video-mode", "03"}, "bad value '03' for --video-mode: expected 0, 1, 2, 3 or 7"},
        {{"--no-vga=yes"}, "--no-vga takes no value"},
        {{"--headless", "--keys", "a", "--keys-file", "f"},
         "give the key script with --keys or --keys-file, not both"},
        {{"--keys", "a"}, "--keys works only with --headless"},
        {{"--keys-file", "f"}, "--keys-file works only with --headless"},
        {{"--dump-screen", "f"}, "--dump-screen works only with --headless"},
        {{"--screenshot", "a.png"}, "--screenshot works only with --headless"},
        {{"--screenshots", "d"}, "--screenshots works only with --headless"},
        {{"--headless", "--screenshot", ""},
         "bad value '' for --screenshot: expected a file name, as screen.png (a picture does not "
         "go to standard output)"},
        {{"--headless", "--screenshot", "-"},
         "bad value '-' for --screenshot: expected a file name, as screen.png (a picture does "
         "not go to standard output)"},
        {{"--headless", "--screenshots", "-"},
         "bad value '-' for --screenshots: expected a directory name (pictures do not go to "
         "standard output)"},
        {{"--headless", "--colors", "256"},
         "--colors is for the terminal; it does not go with --headless"},
        {{"--window", "--headless"}, "--window and --headless do not go together"},
        {{"--record", "run.gif"}, "--record FILE.gif works only with --headless"},
        {{"--headless", "--record", "run.cast"},
         "--record FILE.cast records a terminal; it does not go with --headless"},
        {{"--window", "--record", "run.cast"},
         "--record FILE.cast records a terminal; it does not go with --window"},
        {{"--headless", "--record", "run.png"},
         "bad value 'run.png' for --record: expected a file name ending in .gif or .cast"},
        {{"--headless", "--record", ".gif"},
         "bad value '.gif' for --record: expected a file name ending in .gif or .cast"},
        {{"--scale", "2"}, "--scale works only with --window"},
        {{"--fullscreen"}, "--fullscreen works only with --window"},
        {{"--window", "--colors", "16"},
         "--colors is for the terminal; it does not go with --window"},
        {{"--window", "--scale", "0"},
         "bad value '0' for --scale: expected a whole number from 1 to 16"},
        {{"--window", "--aspect", "16:9"}, "bad value '16:9' for --aspect: expected square or 4:3"},
        {{"--colors", "8"},
         "bad value '8' for --colors: expected truecolor, 256, 16, ansi, palette or mono"},
        {{"--headless", "--dump-screen", ""},
         "bad value '' for --dump-screen: expected a file name, or - for standard output"},
        {{"--spool", "s", "--headless"},
         "--spool runs only in a terminal; it does not go with --headless"},
        {{"--spool", "s", "--window"},
         "--spool runs only in a terminal; it does not go with --window"},
        {{"--spool", "s", "--keys", "a"},
         "--spool runs only in a terminal; it does not go with --keys"},
        {{"--spool", "s", "--screenshot", "a.png"},
         "--spool runs only in a terminal; it does not go with --screenshot"},
        {{"--spool", "s", "--dump-cells", "-"},
         "--spool runs only in a terminal; it does not go with --dump-cells"},
        {{"--spool", "s", "--record", "run.cast"},
         "--spool runs only in a terminal; it does not go with --record"},
        {{"--spool", ""}, "bad value '' for --spool: expected a folder's name"},
        {{"--spool-max", "5"}, "--spool-max works only with --spool"},
        {{"--spool", "s", "--spool-max", "0"},
         "bad value '0' for --spool-max: expected a whole number of files from 1 to 9999999"},
        {{"--headless", "--idle-limit", "5s"}, "--idle-limit works only in a terminal"},
        {{"--window", "--idle-limit", "5s"}, "--idle-limit works only in a terminal"},
        {{"--idle-limit", "15"},
         "bad value '15' for --idle-limit: expected seconds, minutes or hours up to a day, as "
         "90s, 15m or 1h"},
        {{"--idle-limit", "0s"},
         "bad value '0s' for --idle-limit: expected seconds, minutes or hours up to a day, as "
         "90s, 15m or 1h"},
        {{"--idle-limit", "25h"},
         "bad value '25h' for --idle-limit: expected seconds, minutes or hours up to a day, as "
         "90s, 15m or 1h"},
        {{"--cpu", "80\n86"},
         "bad value '80?86' for --cpu: expected 8086, 80186, 80286, 80386, 80486 or host"},
    };
    for (const BadCase& c : cases) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine(c.arguments);
        // The whole text is compared, so extra words fail as well. A line that parses by mistake
        // has an empty error and fails here too.
        EXPECT_EQ(parsed.error, c.error) << c.arguments.front();
    }
}

// Rows that are well formed but name an impossible moment and rows with the wrong shape must give
// the same message, so a caller cannot tell from it which check failed.
TEST(CommandLine, ValidatesTheCalendar) {
    // The later rows test the shape: a space for the T, a one-digit month, one digit of
    // hundredths, a comma for the point. In `.+1` the width is right, but a number parser that
    // accepts a sign would read it as 1.
    const char* bad[] = {
        "1991-02-29T00:00:00.00",  // not a leap year
        "1900-02-29T00:00:00.00",  // nor is 1900
        "1991-04-31T00:00:00.00",
        "1991-13-01T00:00:00.00",
        "1991-00-10T00:00:00.00",
        "1991-01-00T00:00:00.00",
        "1991-01-01T24:00:00.00",
        "1991-01-01T00:60:00.00",
        "1991-01-01T00:00:60.00",
        "1979-12-31T23:59:59.99",  // before DOS's dates
        "2100-01-01T00:00:00.00",
        "1991-01-01 00:00:00.00",
        "1991-1-01T00:00:00.00",
        "1991-01-01T00:00:00.0",
        "1991-01-01T00:00:00,00",
        "1991-01-01T00:00:00.+1",
        "",
        "now",
    };
    for (const char* text : bad) {
        const cli::ParsedCommandLine parsed = cli::parseCommandLine({"--clock", text});
        // The std::string around `text` is needed for the joining, since two character pointers
        // cannot be added. For the empty row the message starts with `bad value ''`.
        EXPECT_EQ(parsed.error, "bad value '" + std::string(text) +
                                    "' for --clock: expected a date and time from 1980 to 2099 "
                                    "as YYYY-MM-DDTHH:MM:SS.hh")
            << text;
    }
    // The other side of the limits: the first and last moments in range, 29 February in a leap
    // year, and 30 April, one day before the 31 April refused above.
    for (const char* text : {"1980-01-01T00:00:00.00", "2099-12-31T23:59:59.99",
                             "1996-02-29T12:30:45.50", "1991-04-30T00:00:00.00"}) {
        EXPECT_TRUE(cli::parseCommandLine({"--clock", text}).ok()) << text;
    }
}

// This list is written by hand and does not grow with the option table, so an option added to the
// table is not looked for in the help until it is added here.
TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = cli::helpText();
    // The space after `--keys ` and `--screenshot ` matters: without it, `--keys-file` and
    // `--screenshots` would satisfy the search even if the shorter option were missing from the
    // help.
    for (const char* option :
         {"--cpu", "--dos", "--windows", "--desqview", "--sound-blaster", "--no-vga",
          "--video-mode", "--clock", "--headless", "--keys ", "--keys-file", "--dump-screen",
          "--screenshot ", "--screenshots", "--colors", "--quiet", "--help", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix; the space keeps a longer program name from passing.
    EXPECT_EQ(cli::versionText().rfind("kvxapp ", 0), 0u);
}

// Every option of the table that --help, the man page and the README are made from is one the
// parser takes, and a bad value's message names every value its synopsis offers.
TEST(CommandLine, EveryOptionInTheTableParsesAndNamesItsValues) {
    // The set holds views, so the loop inserts `option.name` and not the local string `name`,
    // which is destroyed at the end of each pass.
    std::set<std::string_view> described;
    for (const cli::OptionGroup& group : cli::optionGroups()) {
        for (const cli::Option& option : group.options) {
            const std::string name(option.name);
            // `insert` reports false in `second` when the name is already there, which is how a
            // duplicate in any group is found.
            EXPECT_TRUE(described.insert(option.name).second) << name << " is in the table twice";
            for (const options::Usage& usage : option.usages) {
                // A usage without a value is tried bare. One with a value gets a dummy, because
                // without it the parser would stop at the missing value.
                const cli::ParsedCommandLine parsed =
                    usage.value.empty() ? cli::parseCommandLine({name})
                                        : cli::parseCommandLine({name, "bad-value"});
                // Only an unknown option counts as a failure at this point. A complaint about the
                // dummy value, or about a missing companion such as --headless, still shows that
                // the parser knows the name.
                EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << name;
                // A synopsis without a bar offers no list of choices, so there are no values to
                // look for in the message.
                if (usage.value.find('|') == std::string_view::npos) continue;
                // Every option that offers choices has to refuse "x". If one accepted it, the
                // error would be empty and the searches below would fail.
                const cli::ParsedCommandLine bad = cli::parseCommandLine({name, "x"});
                // Cuts the synopsis at its bars. For `a|bc`, the first pass takes `a` from 0 to 1
                // and moves on to 2; the second finds no bar, takes `bc` up to the size 4, moves
                // to 5 and ends the loop.
                for (size_t at = 0; at < usage.value.size();) {
                    // After the last bar `find` returns npos, the largest size_t; the minimum
                    // turns it into the end of the text, so that `bar + 1` does not wrap to 0 and
                    // loop forever.
                    const size_t bar = std::min(usage.value.find('|', at), usage.value.size());
                    EXPECT_NE(bad.error.find(usage.value.substr(at, bar - at)), std::string::npos)
                        << bad.error;
                    at = bar + 1;
                }
            }
        }
    }
    // The loop checks only what the table holds, so these two, which select an action instead of a
    // setting, are asked for by name.
    EXPECT_TRUE(described.contains("--help") && described.contains("--version"));
}

// The help fits an 80-column terminal and says what a person needs besides the options.
TEST(CommandLine, HelpFitsEightyColumnsAndGivesTheExitStatusesSizeAndKeys) {
    const std::string help = cli::helpText();
    size_t start = 0;
    // Each pass handles one line up to its line feed. Text after the last line feed is not
    // measured, so the help has to end with one for its last line to be covered.
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = help.substr(start, end - start);
        size_t columns = 0;  // characters, not bytes: é and ╔ take one column each
        // Counts the bytes that do not continue a UTF-8 character, those whose top two bits are
        // not 10. For é, the bytes C3 A9, C3 masks to C0 and adds 1, while A9 masks to 80 and adds
        // 0.
        for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
        // A line may have 79 characters at most; one of exactly 80 fails.
        EXPECT_LT(columns, 80u) << line;
    }
    // The spaces around the status numbers keep them from matching inside other text: a bare "0"
    // would be found in 80x25.
    for (const char* text :
         {"80x25", "Ctrl-C", "Ctrl-Z", "Exit status", "  0 ", "  2 ", "  3 ", "  70 ", "130"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

}  // namespace
