// SPDX-License-Identifier: GPL-2.0-or-later
// The node build runs headless only: it has no terminal host, and says so when asked for one.

#include "host/common/message.h"
#include "host/terminal/run_terminal.h"
#include "pc/exit_status.h"

namespace host {

bool terminalAvailable() {
    return false;
}

std::string terminalMissing() {
    return "this build has no terminal host; use --headless";
}

std::string terminalUnfit(const char*) {
    return terminalMissing();
}

int runInTerminal(const pc::Profile&, const TerminalOptions&, const std::function<void()>&) {
    printMessage(terminalMissing());
    return pc::statusCode(pc::ExitStatus::Refused);
}

}  // namespace host
