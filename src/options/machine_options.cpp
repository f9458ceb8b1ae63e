// SPDX-License-Identifier: GPL-2.0-or-later
#include "options/machine_options.h"

#include <charconv>

#include "options/option_values.h"
#include "pc/calendar.h"

namespace options {
namespace {

// MAJOR.MINOR as DOS reports versions: the minor is hundredths, so 3.3 is 3.30 and 6.22 is
// 6.22.
std::optional<pc::Version> parseVersion(std::string_view text) {
    // A text without a dot is refused, so "6" alone is no version.
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // Each part is held to two digits, so both numbers are at most 99 and the casts to uint8_t
    // below lose nothing. An empty part, as in "6." or ".22", is refused by parseDecimal as well.
    const auto major = parseDecimal(text.substr(0, dot), 2);
    const std::string_view minorText = text.substr(dot + 1);
    auto minor = parseDecimal(minorText, 2);
    if (!major || !minor) return std::nullopt;
    // The length of the text decides, since "3.3" and "3.03" both parse to a minor of 3: the first
    // has one digit and becomes 30, the second has two and stays 3.
    if (minorText.size() == 1) *minor *= 10;
    return pc::Version{static_cast<uint8_t>(*major), static_cast<uint8_t>(*minor)};
}

// The names match whole and in this case only. An empty result makes the parser built by value()
// report failure and leave the profile as it was.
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
    // from_chars takes no prefix in base 16, so it goes first. "0x" alone leaves an empty text,
    // which the next line refuses.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    // Four hex digits reach at most 0xFFFF, so the number cannot overflow and fits the uint16_t
    // returned.
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so the end must be compared
    // too: "22G" would otherwise read as 0x22. The highest base taken is 0xFFF1, as 0xFFF1 + 0x0E
    // = 0xFFFF.
    if (error != std::errc() || end != text.data() + text.size() || value > 0xFFFF - 0x0E) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// YYYY-MM-DDTHH:MM:SS.hh (the hundredths may be left out). DOS keeps dates from 1980 to 2099.
std::optional<pc::LocalDateTime> parseClock(std::string_view text) {
    // This must come before any indexing: with 19 or 22 characters, each fixed position read below
    // exists, and text[19] is read only when there are 22.
    if (text.size() != 19 && (text.size() != 22 || text[19] != '.')) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // Fields have a fixed width and parseDecimal takes digits only, so a month must be written
    // "03": "3-" in its place fails.
    auto field = [&](size_t at, size_t digits) {
        return parseDecimal(text.substr(at, digits), digits);
    };
    const auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    const auto hundredths = text.size() == 22 ? field(20, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second || !hundredths) return std::nullopt;
    // The hundredths need no range check, as two digits reach at most 99. A leap second, :60, is
    // refused.
    if (*year < 1980 || *year > 2099 || !pc::isValidDate(*year, *month, *day) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return pc::LocalDateTime{*year, *month, *day, *hour, *minute, *second, *hundredths};
}

// Reads and stores in one function because one text can set two fields. The plain words set the
// mode and leave windowsVersion as the profile has it; only the form with a colon changes both.
bool applyWindows(pc::Profile& profile, std::string_view text) {
    if (text == "standard") {
        profile.windows = pc::WindowsMode::Standard;
        return true;
    }
    if (text == "enhanced") {
        profile.windows = pc::WindowsMode::Enhanced;
        return true;
    }
    constexpr std::string_view kEnhanced = "enhanced:";
    if (!text.starts_with(kEnhanced)) return false;
    // The version is read before anything is stored, so a bad one leaves the mode untouched too.
    // "enhanced:3.10" hands on "3.10", giving 3 and 10; "enhanced:" hands on an empty text and is
    // refused.
    const auto version = parseVersion(text.substr(kEnhanced.size()));
    if (!version) return false;
    profile.windows = pc::WindowsMode::Enhanced;
    profile.windowsVersion = *version;
    return true;
}

// One digit at most, so "03" is refused although 3 is a valid mode.
bool applyVideoMode(pc::Profile& profile, std::string_view text) {
    const auto mode = parseDecimal(text, 1);
    if (!mode || (*mode > 3 && *mode != 7)) return false;
    profile.videoMode = static_cast<uint8_t>(*mode);
    return true;
}

using P = pc::Profile;

}  // namespace

// The table is built at the first call, and later calls return the same object, so references and
// pointers into it stay good until the program ends. Entries made with value() pair a parser from
// above with a setter that runs only when the text was valid; those made with custom() leave both
// steps to one function.
const OptionGroup<pc::Profile>& machineOptions() {
    static const OptionGroup<P> kGroup = {
        "The machine",
        {
            {"--cpu",
             value<P>(
                 parseCpu, [](P& p, pc::CpuKind v) { p.cpu = v; },
                 "8086, 80186, 80286, 80386, 80486 or host"),
             {{"8086|80186|80286|80386|80486|host",
               "the processor the machine reports (default host: the host's own flags register)",
               ""}}},
            {"--dos",
             value<P>(
                 parseVersion, [](P& p, pc::Version v) { p.dos = v; }, "MAJOR.MINOR, as 6.22"),
             {{"MAJOR.MINOR",
               "the DOS version (default 6.22; 3.3 means 3.30; an OS/2 DOS box reports 10 or "
               "more, as 20.30)",
               ""}}},
            {"--windows",
             custom<P>(applyWindows, "standard or enhanced:MAJOR.MINOR, as enhanced:3.10"),
             {{"standard", "run as a DOS box of Windows in standard mode", ""},
              {"enhanced:MAJOR.MINOR",
               "run as a DOS box of Windows in 386 enhanced mode (enhanced alone: 3.10)", ""}}},
            {"--desqview",
             value<P>(
                 parseVersion, [](P& p, pc::Version v) { p.desqview = v; }, "MAJOR.MINOR, as 2.26"),
             {{"MAJOR.MINOR", "run under DESQview of that version", ""}}},
            {"--sound-blaster",
             value<P>(
                 parsePort,
                 [](P& p, uint16_t port) {
                     // A fresh card comes first, so that there is one for the base to be written
                     // to, with its other fields at their defaults.
                     p.soundBlaster = pc::SoundBlasterCard{};
                     p.soundBlaster->base = port;
                 },
                 "a port in hexadecimal, as 0x220"),
             {{"PORT", "a Sound Blaster card at PORT, in hex (as 0x220)", ""}}},
            {"--no-vga",
             flag<P>([](P& p) { p.vga = false; }),
             {{"", "a colour adapter without a VGA",
               "It has no VGA BIOS and colour table: no fades, no font of its own."}}},
            {"--video-mode",
             custom<P>(applyVideoMode, "0, 1, 2, 3 or 7"),
             {{"N", "the text mode at start-up: 0 to 3 or 7 (default 3)", ""}}},
            {"--clock",
             value<P>(
                 parseClock, [](P& p, pc::LocalDateTime t) { p.startTime = t; },
                 "a date and time from 1980 to 2099 as YYYY-MM-DDTHH:MM:SS.hh"),
             {{"YYYY-MM-DDTHH:MM:SS.hh",
               "the date and time at start-up, from 1980 to 2099 (default: now)",
               "The hundredths may be left out."}}},
        },
        ""};
    return kGroup;
}

}  // namespace options
