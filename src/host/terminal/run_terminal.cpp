// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/run_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "host/common/message.h"
#include "host/recording/cast_recording.h"
#include "host/terminal/final_screen.h"
#include "host/terminal/glyph_encoder.h"
#include "host/terminal/idle_limit.h"
#include "host/terminal/linux_console.h"
#include "host/terminal/palette_codes.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/terminal_answers.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminfo_entry.h"
#include "pc/exit_status.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

// How long the start waits for the terminal's answers before the first screen: not at all, so
// that over a slow link the first screen comes as soon as any program's; a terminal nearby
// answers within milliseconds, and the screen is drawn again in the mode its answers choose.
constexpr int kAnswerWait_ms = 0;

int refuse(const std::string& why) {
    printMessage(why);
    return pc::statusCode(pc::ExitStatus::Refused);
}

}  // namespace

std::string terminalMissing() {
    const bool in = isatty(STDIN_FILENO), out = isatty(STDOUT_FILENO);
    const char* which = !in && !out ? "standard input and output are"
                        : !in       ? "standard input is"
                        : !out      ? "standard output is"
                                    : nullptr;
    if (!which) return {};
    return std::string(which) + " not a terminal; use --headless with --keys SCRIPT";
}

std::string terminalUnfit(const char* term) {
    if (!term || !*term)
        return "TERM is not set, so the terminal may not show a full screen; set TERM, or use "
               "--headless with --keys SCRIPT";
    if (std::strcmp(term, "dumb") == 0)
        return "TERM=dumb cannot show a full screen; use --headless with --keys SCRIPT";
    return {};
}

int runInTerminal(const pc::Profile& profile, const TerminalOptions& options,
                  const std::function<void()>& program) {
    if (const std::string why = terminalMissing(); !why.empty()) return refuse(why);
    if (const std::string why = terminalUnfit(std::getenv("TERM")); !why.empty())
        return refuse(why);
    const char* colorterm = std::getenv("COLORTERM");
    const char* term = std::getenv("TERM");
    // In a locale of another character set than UTF-8: the terminal's line-drawing set.
    const std::string charset = localeCharset();
    const LineDrawingSet lines = terminfoLineDrawing(term);
    std::optional<GlyphEncoder> encoder =
        GlyphEncoder::forCharset(charset, lines.acsc, lines.smacs, lines.rmacs);
    if (!encoder)
        return refuse("TERM=" + std::string(term) + " draws no lines in " + charset +
                      "; use a UTF-8 locale (LANG=C.UTF-8)");
    std::optional<CastRecording> cast;
    // The questions to this terminal stay out of the recording: played back, they would ask
    // the viewer's terminal, whose answers reach the player as keys (a space pauses asciinema
    // play) or the shell after it.
    bool askingTerminal = false;
    if (!options.castPath.empty()) {
        std::string why;
        cast.emplace();
        if (!cast->open(options.castPath, &why))
            return refuse("cannot write the recording to " + options.castPath + ": " + why);
    }
    pc::RealClock clock;
    std::optional<TerminalSession> session;
    try {
        TerminalSession::WriteTap tap;
        if (cast) {
            tap = [&](std::string_view bytes) {
                if (!askingTerminal) cast->output(bytes, clock.now());
            };
        }
        session.emplace(STDIN_FILENO, STDOUT_FILENO, std::move(tap));
    } catch (const std::system_error& failure) {
        return refuse(failure.what());
    }
    if (cast) {
        int columns, rows;
        session->size(columns, rows);
        cast->begin(columns, rows, std::time(nullptr), term);
    }
    // The terminal itself says whether it keeps a palette and what its cursor looks like; the
    // Linux console is not asked, as it would show the questions as text. A terminal nearby
    // answers within the short wait; over a slow link the first screen does not wait for it.
    std::string typed;
    TerminalAnswerReader answers;
    if (!isLinuxConsole(term)) {
        askingTerminal = true;
        answers = askTerminal(*session, typed, std::chrono::milliseconds(kAnswerWait_ms));
        askingTerminal = false;
    }
    const std::optional<int> terminfo = terminfoColours(term);
    auto chooseColours = [&](const TerminalAnswers& told) {
        return chooseColourMode(options.colours, told, colorterm, term, terminfo);
    };
    TerminalHost host(*session, options, chooseColours,
                      escTimeoutFromEnvironment(std::getenv("ESCDELAY")), std::move(answers),
                      *encoder);
    host.typedBefore(typed, clock.now());
    // The machine holds its whole megabyte of memory: too big for the stack.
    auto machine = std::make_unique<pc::Machine>(profile, clock, &host);
    int status = pc::statusCode(pc::ExitStatus::Ended);
    std::string failure, notice;
    try {
        program();
    } catch (const IdleLimitReached& idle) {
        status = idle.exitStatus();
        notice = idle.what();
    } catch (const pc::RunStopped& stopped) {
        status = stopped.exitStatus();
    } catch (const std::bad_alloc&) {
        status = pc::statusCode(pc::ExitStatus::InternalError);
        failure = "out of memory";  // said as for the machine itself at the start
    } catch (const std::exception& fault) {
        status = pc::statusCode(pc::ExitStatus::InternalError);
        failure = fault.what();
    } catch (...) {
        status = pc::statusCode(pc::ExitStatus::InternalError);
        failure = "an unknown exception";
    }
    // A run that failed after a signal came and before the program next waited (SIGXFSZ as
    // the file is written, say) ends as that signal's. One the program finished is a success.
    const bool failedOnItsOwn = status != pc::statusCode(pc::ExitStatus::Ended) && status < 128 &&
                                status != pc::statusCode(pc::ExitStatus::InternalError);
    if (session->endSignal() != 0 && failedOnItsOwn)
        status = pc::signalStatusCode(session->endSignal());
    // The terminal comes back first, so that the message is seen on the normal screen.
    ScreenImage last = captureScreen(*machine);
    session->restore();
    if (!host.terminalGone() && status != pc::statusCode(pc::ExitStatus::Hangup)) {
        int columns, rows;
        session->size(columns, rows);
        // The palette is the terminal's own again: the last screen in plain colours.
        session->write(finalScreenText(last, modeWithoutPalette(host.colourMode(), colorterm, term),
                                       columns, rows, *encoder));
    }
    if (!notice.empty()) printMessage(notice);
    if (!failure.empty()) printMessage("internal error: " + failure);
    if (cast && !cast->finish()) {
        printMessage("writing the recording to " + options.castPath + " failed: " + cast->error());
        if (status == pc::statusCode(pc::ExitStatus::Ended))
            status = pc::statusCode(pc::ExitStatus::Failed);
    }
    return status;
}

}  // namespace host
