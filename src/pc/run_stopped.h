// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Ways a run can end from inside the machine. They unwind through the program's code to the
// command line, which turns them into an exit status (after dumping the screen if asked).

#include <stdexcept>
#include <string>

#include "pc/exit_status.h"
#include "pc/machine_inside.h"

namespace pc {

class RunStopped : public std::runtime_error {
  public:
    RunStopped(int exitStatus, const std::string& why)
        : std::runtime_error(why), exitStatus_(exitStatus) {}
    RunStopped(ExitStatus exitStatus, const std::string& why)
        : RunStopped(statusCode(exitStatus), why) {}
    int exitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

// The program called exit().
class ProgramExit : public RunStopped {
  public:
    explicit ProgramExit(int status) : RunStopped(status, "program exited") {}
};

// The program waits for a key that can never come (the key script has run out).
class InputExhausted : public RunStopped {
  public:
    explicit InputExhausted(const std::string& why) : RunStopped(ExitStatus::KeysRanOut, why) {}
};

// A signal ended the run (SIGINT 130, SIGTERM 143, SIGHUP 129, ...).
class Interrupted : public RunStopped {
  public:
    explicit Interrupted(int signalNumber)
        : RunStopped(signalStatusCode(signalNumber),
                     "interrupted by signal " + std::to_string(signalNumber)) {}
};

}  // namespace pc
