// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <set>
#include <string_view>

#include "pc/calendar.h"

namespace cli {
namespace {

// Whether `path` is a name with `ending` (lower case) after something, in any case.
bool endsWith(std::string_view path, std::string_view ending) {
    return path.size() > ending.size() &&
           std::equal(ending.rbegin(), ending.rend(), path.rbegin(), [](char e, char c) {
               return e == std::tolower(static_cast<unsigned char>(c));
           });
}

// A decimal number of 1 to `maxDigits` digits, the whole text.
std::optional<int> parseDecimal(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// MAJOR.MINOR as DOS reports versions: the minor is hundredths, so 3.3 is 3.30 and 6.22 is
// 6.22.
std::optional<pc::Version> parseVersion(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto major = parseDecimal(text.substr(0, dot), 2);
    const std::string_view minorText = text.substr(dot + 1);
    auto minor = parseDecimal(minorText, 2);
    if (!major || !minor) return std::nullopt;
    if (minorText.size() == 1) *minor *= 10;
    return pc::Version{static_cast<uint8_t>(*major), static_cast<uint8_t>(*minor)};
}

std::optional<pc::CpuKind> parseCpu(std::string_view text) {
    if (text == "8086") return pc::CpuKind::I8086;
    if (text == "80186") return pc::CpuKind::I80186;
    if (text == "80286") return pc::CpuKind::I80286;
    if (text == "80386") return pc::CpuKind::I80386;
    if (text == "80486") return pc::CpuKind::I80486;
    if (text == "host") return pc::CpuKind::Host;
    return std::nullopt;
}

// A port in hexadecimal, with or without 0x, as Sound Blaster ports are always written. The
// card's ports reach base + 0x0E, which must stay a port.
std::optional<uint16_t> parsePort(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF - 0x0E) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// YYYY-MM-DDTHH:MM:SS.hh (the hundredths may be left out). DOS keeps dates from 1980 to 2099.
std::optional<pc::LocalDateTime> parseClock(std::string_view text) {
    if (text.size() != 19 && (text.size() != 22 || text[19] != '.')) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto field = [&](size_t at, size_t digits) {
        return parseDecimal(text.substr(at, digits), digits);
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    const auto hundredths = text.size() == 22 ? field(20, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second || !hundredths) return std::nullopt;
    if (*year < 1980 || *year > 2099 || !pc::isValidDate(*year, *month, *day) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return pc::LocalDateTime{*year, *month, *day, *hour, *minute, *second, *hundredths};
}

// A whole number of seconds, minutes or hours: "90s", "15m", "2h"; from 1 s to a day.
std::optional<pc::Duration> parseDuration(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const char unit = text.back();
    const int seconds = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : 0;
    const auto count = parseDecimal(text.substr(0, text.size() - 1), 5);
    if (seconds == 0 || !count || *count == 0 || *count * seconds > 24 * 3600) return std::nullopt;
    return std::chrono::seconds(*count * seconds);
}

struct Option {
    std::string_view name;
    bool takesValue;
    // Stores the value; false when the value is not valid for the option.
    std::function<bool(CommandLine&, std::string_view)> apply;
    const char* expected;  // what a valid value looks like, for the error message
};

template <typename T, typename Parse, typename Store>
auto storing(Parse parse, Store store) {
    return [parse, store](CommandLine& line, std::string_view value) {
        const std::optional<T> parsed = parse(value);
        if (parsed) store(line, *parsed);
        return parsed.has_value();
    };
}

const std::vector<Option>& options() {
    static const std::vector<Option> kOptions = {
        {"--cpu", true,
         storing<pc::CpuKind>(parseCpu, [](CommandLine& l, pc::CpuKind v) { l.profile.cpu = v; }),
         "8086, 80186, 80286, 80386, 80486 or host"},
        {"--dos", true,
         storing<pc::Version>(parseVersion,
                              [](CommandLine& l, pc::Version v) { l.profile.dos = v; }),
         "MAJOR.MINOR, as 6.22"},
        {"--windows", true,
         [](CommandLine& l, std::string_view value) {
             if (value == "standard") {
                 l.profile.windows = pc::WindowsMode::Standard;
                 return true;
             }
             if (value == "enhanced") {
                 l.profile.windows = pc::WindowsMode::Enhanced;
                 return true;
             }
             constexpr std::string_view kEnhanced = "enhanced:";
             if (!value.starts_with(kEnhanced)) return false;
             const auto version = parseVersion(value.substr(kEnhanced.size()));
             if (!version) return false;
             l.profile.windows = pc::WindowsMode::Enhanced;
             l.profile.windowsVersion = *version;
             return true;
         },
         "standard or enhanced:MAJOR.MINOR, as enhanced:3.10"},
        {"--desqview", true,
         storing<pc::Version>(parseVersion,
                              [](CommandLine& l, pc::Version v) { l.profile.desqview = v; }),
         "MAJOR.MINOR, as 2.26"},
        {"--sound-blaster", true,
         storing<uint16_t>(parsePort,
                           [](CommandLine& l, uint16_t port) {
                               l.profile.soundBlaster = pc::SoundBlasterCard{};
                               l.profile.soundBlaster->base = port;
                           }),
         "a port in hexadecimal, as 0x220"},
        {"--no-vga", false,
         [](CommandLine& l, std::string_view) {
             l.profile.vga = false;
             return true;
         },
         ""},
        {"--video-mode", true,
         [](CommandLine& l, std::string_view value) {
             const auto mode = parseDecimal(value, 1);
             if (!mode || (*mode > 3 && *mode != 7)) return false;
             l.profile.videoMode = static_cast<uint8_t>(*mode);
             return true;
         },
         "0, 1, 2, 3 or 7"},
        {"--clock", true,
         storing<pc::LocalDateTime>(
             parseClock, [](CommandLine& l, pc::LocalDateTime t) { l.profile.startTime = t; }),
         "a date and time from 1980 to 2099 as YYYY-MM-DDTHH:MM:SS.hh"},
        {"--headless", false,
         [](CommandLine& l, std::string_view) {
             l.headless = true;
             return true;
         },
         ""},
        {"--keys", true,
         [](CommandLine& l, std::string_view value) {
             l.keys = std::string(value);
             return true;
         },
         ""},
        {"--keys-file", true,
         [](CommandLine& l, std::string_view value) {
             l.keysFile = std::string(value);
             return !value.empty();
         },
         "a file name, or - for standard input"},
        {"--dump-screen", true,
         [](CommandLine& l, std::string_view value) {
             l.dumpScreenPath = std::string(value);
             return !value.empty();
         },
         "a file name, or - for standard output"},
        {"--dump-cells", true,
         [](CommandLine& l, std::string_view value) {
             l.dumpCellsPath = std::string(value);
             return !value.empty();
         },
         "a file name, or - for standard output"},
        {"--screenshot", true,
         [](CommandLine& l, std::string_view value) {
             l.screenshotPath = std::string(value);
             return !value.empty() && value != "-";
         },
         "a file name, as screen.png (a picture does not go to standard output)"},
        {"--screenshots", true,
         [](CommandLine& l, std::string_view value) {
             l.screenshotsDir = std::string(value);
             return !value.empty() && value != "-";
         },
         "a directory name (pictures do not go to standard output)"},
        {"--record", true,
         [](CommandLine& l, std::string_view value) {
             l.recordPath = std::string(value);
             return isGifRecording(value) || isCastRecording(value);
         },
         "a file name ending in .gif or .cast"},
        {"--colors", true,
         storing<host::ColourMode>(
             host::colourModeFromName,
             [](CommandLine& l, host::ColourMode m) { l.terminal.colours = m; }),
         "truecolor, 256, 16, ansi, palette or mono"},
        {"--quiet", false,
         [](CommandLine& l, std::string_view) {
             l.terminal.quiet = true;
             l.windowOptions.quiet = true;
             return true;
         },
         ""},
        {"--window", false,
         [](CommandLine& l, std::string_view) {
             l.window = true;
             return true;
         },
         ""},
        {"--scale", true,
         [](CommandLine& l, std::string_view value) {
             const auto scale = parseDecimal(value, 2);
             if (!scale || *scale < 1 || *scale > 16) return false;
             l.windowOptions.scale = *scale;
             return true;
         },
         "a whole number from 1 to 16"},
        {"--aspect", true,
         [](CommandLine& l, std::string_view value) {
             if (value != "square" && value != "4:3") return false;
             l.windowOptions.aspect =
                 value == "square" ? host::Aspect::Square : host::Aspect::FourThree;
             return true;
         },
         "square or 4:3"},
        {"--fullscreen", false,
         [](CommandLine& l, std::string_view) {
             l.windowOptions.fullscreen = true;
             return true;
         },
         ""},
        {"--spool", true,
         [](CommandLine& l, std::string_view value) {
             l.profile.spoolDirectory = std::string(value);
             return !value.empty();
         },
         "a folder's name"},
        {"--spool-max", true,
         [](CommandLine& l, std::string_view value) {
             const auto most = parseDecimal(value, 7);
             if (!most || *most == 0) return false;
             l.spoolMax = *most;
             return true;
         },
         "a whole number of files from 1 to 9999999"},
        {"--idle-limit", true,
         storing<pc::Duration>(parseDuration,
                               [](CommandLine& l, pc::Duration d) { l.terminal.idleLimit = d; }),
         "seconds, minutes or hours up to a day, as 90s, 15m or 1h"},
    };
    return kOptions;
}

// A value as the one-line error message shows it: control characters as '?', long values cut.
std::string shown(std::string_view value) {
    constexpr size_t kLongest = 40;
    std::string text(value.substr(0, kLongest));
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return value.size() > kLongest ? text + "..." : text;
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

std::vector<std::string_view> optionNames() {
    std::vector<std::string_view> names;
    for (const Option& option : options()) names.push_back(option.name);
    return names;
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

    std::set<std::string_view> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> inlineValue;
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        const auto& all = options();
        const auto option = std::find_if(all.begin(), all.end(),
                                         [&](const Option& o) { return o.name == argument; });
        if (option == all.end()) {
            result.error = argument.starts_with("-")
                               ? "unknown option " + shown(argument) + " (see --help)"
                               : "unexpected argument " + shown(argument) + " (see --help)";
            return result;
        }
        if (!given.insert(option->name).second) {
            result.error = std::string(option->name) + " is given twice";
            return result;
        }
        std::string_view value;
        if (option->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                result.error = std::string(option->name) + " needs a value";
                return result;
            }
        } else if (inlineValue) {
            result.error = std::string(option->name) + " takes no value";
            return result;
        }
        if (!option->apply(line, value)) {
            result.error = "bad value '" + shown(value) + "' for " + std::string(option->name) +
                           ": expected " + option->expected;
            return result;
        }
    }
    result.error = checkCombination(line, given);
    // A door is not held open by a session that went away from its keyboard.
    if (given.contains("--spool") && !given.contains("--idle-limit"))
        line.terminal.idleLimit = std::chrono::minutes(15);
    return result;
}

}  // namespace cli
