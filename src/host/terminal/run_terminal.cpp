#include "host/terminal/run_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "host/common/message.h"
#include "host/terminal/final_screen.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/terminal_host.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {

int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program) {
    if (!terminalAvailable()) {
        printMessage("standard input and output must be a terminal; use --headless");
        return pc::statusCode(pc::ExitStatus::Refused);
    }
    ColourMode colours =
        resolveColourMode(options.colours, std::getenv("COLORTERM"), std::getenv("TERM"));
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
    pc::RealClock clock;
    TerminalHost host(session, options, colours,
                      escTimeoutFromEnvironment(std::getenv("ESCDELAY")));
    // The machine holds its whole megabyte of memory: too big for the stack.
    auto machine = std::make_unique<pc::Machine>(profile, clock, &host);
    int status = pc::statusCode(pc::ExitStatus::Ended);
    try {
        program();
    } catch (const pc::RunStopped& stopped) {
        status = stopped.exitStatus();
    }
    // Anything else unwinds through the session, which puts the terminal back.
    ScreenImage last = captureScreen(*machine);
    session.restore();
    if (!host.terminalGone() && status != pc::statusCode(pc::ExitStatus::Hangup)) {
        int columns, rows;
        session.size(columns, rows);
        session.write(finalScreenText(last, colours, columns));
    }
    return status;
}

}  // namespace host
