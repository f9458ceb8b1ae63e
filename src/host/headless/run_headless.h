#pragma once
// Runs a program on a machine with no terminal: keys from a key script, the virtual clock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/profile.h"

namespace host {

struct HeadlessOptions {
    std::vector<uint16_t> keys;  // BIOS key words (scan code << 8 | character), in order
    std::string dumpScreenPath;  // "" none, "-" standard output
    std::string screenshotPath;  // "" none: a PNG of the last screen, however the run ends
    // "" none: a numbered PNG each time the program waits for a key, and the last screen. The
    // keys then go in one at a time, each when the program waits for one.
    std::string screenshotsDir;
};

// Returns the exit status: 0 when the program returned, 3 when it waited for a key that could
// never come, else what ended the run.
int runHeadless(const pc::Profile& profile, const HeadlessOptions& options,
                const std::function<void()>& program);

}  // namespace host
