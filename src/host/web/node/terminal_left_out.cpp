// The node build runs headless only: it has no terminal host, and says so when asked for one.

#include <cstdio>

#include "host/terminal/run_terminal.h"

namespace host {

bool terminalAvailable() {
    return false;
}

std::string terminalMissing() {
    return "this build has no terminal host; use --headless";
}

int runInTerminal(const pc::Profile&, const TerminalOptions&, const std::function<void()>&) {
    std::fputs("kvxapp: this build has no terminal host; use --headless\n", stderr);
    return 2;
}

}  // namespace host
