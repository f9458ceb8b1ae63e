// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/palette_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

bool startsWith(const char* s, const char* prefix) {
    return s && std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// "3.3a" as 303; 0 when it does not start with MAJOR.MINOR.
int versionNumber(const char* text) {
    int major = 0, minor = 0;
    if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 100 + minor;
}

}  // namespace

std::string paletteUpdate(const TerminalPalette& wanted, TerminalPalette& sent) {
    std::string out;
    for (size_t index = 0; index < wanted.size(); ++index) {
        if (!wanted[index] || sent[index] == wanted[index]) continue;
        const Rgb8 c = *wanted[index];
        sent[index] = c;
        char entry[20];
        std::snprintf(entry, sizeof entry, ";%zu;#%02x%02x%02x", index, c.red, c.green, c.blue);
        out += out.empty() ? "\x1b]4" : "";
        out += entry;
    }
    if (!out.empty()) out += "\x1b\\";
    return out;
}

bool honoursPaletteCodes(const TerminalIdentity& id) {
    if (startsWith(id.term, "tmux") || startsWith(id.term, "screen")) {
        // Inside tmux (or screen) only that multiplexer's own support counts.
        return id.termProgram && std::strcmp(id.termProgram, "tmux") == 0 &&
               versionNumber(id.termProgramVersion) >= 303;
    }
    // XTERM_VERSION is passed on to what an xterm starts, other terminals too: they name
    // themselves in one of their own variables.
    return startsWith(id.term, "xterm") && startsWith(id.xtermVersion, "XTerm(") &&
           !id.termProgram && !id.otherTerminal;
}

TerminalIdentity terminalIdentityFromEnvironment() {
    return {std::getenv("TERM"), std::getenv("TERM_PROGRAM"), std::getenv("TERM_PROGRAM_VERSION"),
            std::getenv("XTERM_VERSION"),
            std::getenv("VTE_VERSION") || std::getenv("KONSOLE_VERSION") ||
                std::getenv("KITTY_WINDOW_ID") || std::getenv("WT_SESSION")};
}

ColourMode modeWithoutPalette(ColourMode mode, const char* colorterm, const char* term) {
    if (mode != ColourMode::Palette) return mode;
    return resolveColourMode(ColourMode::Auto, colorterm, term);
}

}  // namespace host
