#include "host/terminal/run_terminal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "host/terminal/final_screen.h"
#include "host/terminal/palette_codes.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/terminal_host.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {

int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program) {
    if (!terminalAvailable()) {
        std::fputs("kvxapp: standard input and output must be a terminal; use --headless\n",
                   stderr);
        return 2;
    }
    const char* colorterm = std::getenv("COLORTERM");
    const char* term = std::getenv("TERM");
    ColourMode colours = options.colours == ColourMode::Auto &&
                                 honoursPaletteCodes(terminalIdentityFromEnvironment())
                             ? ColourMode::Palette
                             : resolveColourMode(options.colours, colorterm, term);
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
    if (colours == ColourMode::Palette) session.resetPaletteOnRestore();
    pc::RealClock clock;
    TerminalHost host(session, options, colours,
                      escTimeoutFromEnvironment(std::getenv("ESCDELAY")));
    pc::Machine machine(profile, clock, &host);
    int status = 0;
    try {
        program();
    } catch (const pc::RunStopped& stopped) {
        status = stopped.exitStatus();
    }
    // Anything else unwinds through the session, which puts the terminal back.
    ScreenImage last = captureScreen(machine);
    session.restore();
    if (!host.terminalGone() && status != 128 + SIGHUP) {
        int columns, rows;
        session.size(columns, rows);
        // The palette is the terminal's own again: the last screen in plain colours.
        session.write(finalScreenText(last, modeWithoutPalette(colours, colorterm, term), columns));
    }
    return status;
}

}  // namespace host
