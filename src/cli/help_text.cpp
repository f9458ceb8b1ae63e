// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/option_table.h"

namespace cli {
namespace {

constexpr size_t kWidth = 79;  // the help fits an 80-column terminal

// `text` from column `column`, its words wrapped; `out` holds the first line's start.
std::string wrapped(std::string out, std::string_view text, size_t column) {
    size_t lineLength = column;
    bool first = true;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        if (!first && lineLength + 1 + word.size() > kWidth) {
            out += '\n' + std::string(column, ' ');
            lineLength = column;
        } else if (!first) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
        first = false;
    }
    return out + '\n';
}

// `lead` (a synopsis or a status, already indented), then `text` from column `column`; a lead
// too long for the gap stands on a line of its own.
std::string entry(std::string_view lead, std::string_view text, size_t column) {
    std::string out(lead);
    if (out.size() + 2 > column)
        out += '\n' + std::string(column, ' ');
    else
        out.append(column - out.size(), ' ');
    return wrapped(out, text, column);
}

}  // namespace

std::string helpText() {
    std::string help = R"(Usage: kvxapp [OPTION]...
  or:  kvxapp read [--format table|json|csv] FILE...
Fills in the group's membership application on an emulated DOS PC with a VGA,
shown in this terminal (or in a window), and writes NAME-KVX.APP in the current
directory. kvxapp read reads such files back, for the group that receives them
(kvxapp read --help).
)";
    for (const OptionGroup& group : optionGroups()) {
        help += '\n' + std::string(group.heading) + ":\n";
        for (const Option& option : group.options) {
            for (const options::Usage& usage : option.usages) {
                help += entry("  " + options::synopsis(option.name, usage), usage.text, 28);
            }
        }
        if (!group.note.empty()) help += wrapped("  ", group.note, 2);
    }
    help += R"(
A key script types each character (of code page 437: e.g. é, ü, ╔ as well as
ASCII) and the named keys {Enter} {Esc} {Tab} {Backspace} {Up} {Down} {Left}
{Right} {Home} {End} {Ins} {Del} {PgUp} {PgDn} {F1}...{F12} {Alt+A}...{Alt+Z};
{{ types {. Example:
  kvxapp --headless --keys 'x{Enter}{Esc}' --dump-screen -

Exit status:
)";
    for (const ExitStatusHelp& status : exitStatuses()) {
        help += entry("  " + std::string(status.codes), status.text, 7);
    }
    return help;
}

// One line, the program's name and its version. parseCommandLine only records Action::Version; it
// does not call this function, so whoever acts on the result has to fetch the text and write it.
std::string versionText() {
    // The compiler joins the three pieces into one literal, which works only while KVX_VERSION is
    // a macro that expands to a quoted string; a bare 1.0 would not compile.
    return "kvxapp " KVX_VERSION "\n";
}

}  // namespace cli
