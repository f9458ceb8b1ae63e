// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs a program on a machine with no terminal: keys from a key script, the virtual clock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/profile.h"

namespace host {

struct HeadlessOptions {
    std::vector<uint16_t> keys;  // BIOS key words (scan code << 8 | character), in order
    std::string dumpScreenPath;  // "" none, "-" standard output
    std::string dumpCellsPath;   // "" none, "-" standard output: the text memory's bytes
    std::string screenshotPath;  // "" none: a PNG of the last screen, however the run ends
    // "" none: a numbered PNG each time the program waits for a key, and the last screen. The
    // keys then go in one at a time, each when the program waits for one.
    std::string screenshotsDir;
    std::string recordPath;  // "" none: an animated GIF of the run (host/recording/gif_recording.h)
    // Ends the run (exit status 4) once the machine's clock would pass it; 0 for no limit.
    // Keeps a run on any key script finite, as a fuzzer needs.
    pc::Duration machineTimeLimit{0};
};

// Returns the exit status: 0 when the program returned, 3 when it waited for a key that could
// never come, 4 when it reached the machine time limit, else what ended the run. An output that
// would write over the application file is refused before the run (2), and not written after
// it. The outputs are written however the run ends; one that fails is removed.
int runHeadless(const pc::Profile& profile, const HeadlessOptions& options,
                const std::function<void()>& program);

}  // namespace host
