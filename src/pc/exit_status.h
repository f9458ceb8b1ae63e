// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every status a kvxapp process ends with. The program's own exit() passes its number through
// unchanged (it uses 1 and 2, which mean the same here).

#include <csignal>

#include "pc/machine_inside.h"

namespace pc {

enum class ExitStatus : int {
    Ended = 0,              // the program returned: file written, or quit from the menu
    Failed = 1,             // the run failed for another reason
    Refused = 2,            // a bad command line, key script or output file; no terminal; the
                            // application file not written
    KeysRanOut = 3,         // headless: the program waits for a key the script can no longer give
    TimeLimit = 4,          // headless: the machine time limit was reached; in a terminal: no
                            // key for the idle limit
    NotTaking = 5,          // --spool: the spool is full, so no application is taken now
    InternalError = 70,     // kvxapp itself went wrong (sysexits' EX_SOFTWARE)
    Hangup = 128 + SIGHUP,  // 129
    Interrupted = 128 + SIGINT,  // 130: Ctrl-C
    Terminated = 128 + SIGTERM,  // 143
};

constexpr int statusCode(ExitStatus status) {
    return static_cast<int>(status);
}

// A run ended by a signal ends as the shell reports one: 128 plus its number.
constexpr int signalStatusCode(int signalNumber) {
    return 128 + signalNumber;
}

}  // namespace pc
