// SPDX-License-Identifier: GPL-2.0-or-later
#include <functional>

#include "app/program.h"
#include "cli/run_kvxapp.h"

// Hands the command line and runProgram, as a callable, to cli::runKvxapp, whose result is the
// exit status.
int main(int argc, char** argv) {
    const std::function<void()> program = runProgram;
    return cli::runKvxapp(argc, argv, program);
}
