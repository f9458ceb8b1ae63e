#pragma once
// Runs a program on a machine shown in the real terminal, on the real clock.

#include <functional>

#include "pc/profile.h"

namespace host {

enum class ColourMode { Auto, TrueColour, Colours256, Colours16, Ansi };

struct TerminalOptions {
    ColourMode colours = ColourMode::Auto;
    bool quiet = false;  // no terminal bell for the PC speaker
};

// Returns the exit status: 0 when the program returned, else what ended the run.
int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program);

}  // namespace host
