// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_kind.h"

#include <string>

namespace host {
namespace {

// Konsole's Secondary DA names it as terminal type 1, firmware 115; XTVERSION "Konsole 22.12.3".
bool isKonsole(const TerminalAnswers& answers) {
    // Either answer is enough; the closing semicolon keeps a firmware number such as 1150 from
    // matching.
    return answers.version.starts_with("Konsole") || answers.secondary.starts_with("1;115;");
}

}  // namespace

bool drawsWithPalette(const TerminalAnswers& answers) {
    // True also for a terminal that answered nothing.
    return !isKonsole(answers);
}

bool hasTrueColour(const TerminalAnswers& answers) {
    return isKonsole(answers);
}

bool has256Colours(const TerminalAnswers& answers) {
    return answers.secondary.starts_with("83;");
}

bool saysMonochrome(const TerminalAnswers& answers) {
    if (!answers.version.starts_with("XTerm(")) return false;
    // Semicolons at both ends let 22 match only as a whole parameter, wherever it stands: "64;22"
    // becomes ";64;22;" and matches, "64;220" does not.
    const std::string parameters = ";" + answers.primary + ";";
    return parameters.find(";22;") == std::string::npos;
}

bool isSt(const TerminalAnswers& answers) {
    return answers.primary == "6" && answers.secondary.empty() && answers.version.empty();
}

}  // namespace host
