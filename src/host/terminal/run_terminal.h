#pragma once
// Runs a program on a machine shown in the real terminal, on the real clock.

#include <functional>
#include <optional>
#include <string_view>

#include "pc/profile.h"

namespace host {

// Palette: the 16 indexed colours, the terminal's entries set to the DAC's colours (OSC 4).
enum class ColourMode { Auto, TrueColour, Colours256, Colours16, Ansi, Palette };

struct TerminalOptions {
    ColourMode colours = ColourMode::Auto;
    bool quiet = false;  // no terminal bell for the PC speaker
};

// True when standard input and output are both a terminal; runInTerminal needs one.
bool terminalAvailable();

// "truecolor", "256", "16", "ansi" or "palette" (the --colors values); nothing for another name.
std::optional<ColourMode> colourModeFromName(std::string_view name);

// Returns the exit status: 0 when the program returned, else what ended the run.
int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program);

}  // namespace host
