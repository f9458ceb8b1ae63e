// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "host/terminal/idle_limit.h"
#include "host/terminal/linux_console.h"
#include "host/terminal/palette_codes.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/terminal_kind.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {

// Carries one machine's screen, bell and keys through a terminal session. A frame goes from
// captureScreen through layoutScreen and the frame writer to write, while terminal bytes go from
// readInput through the answer reader, which strips the terminal's answers, into the key decoder.
// A failed write or a hangup only sets gone_; takeInput later turns it into an exception, so
// drawing and sleeping need not unwind. Member order matters here: colours_ is computed by calling
// chooseColours_, which must already be initialised.
TerminalHost::TerminalHost(TerminalSession& session, const TerminalOptions& options,
                           ColourChoice chooseColours, pc::Duration escTimeout,
                           TerminalAnswerReader answers, GlyphEncoder encoder)
    : session_(session),
      options_(options),
      chooseColours_(std::move(chooseColours)),
      colours_(chooseColours_(TerminalAnswers{})),
      linuxConsole_(isLinuxConsole(std::getenv("TERM"))),
      input_(typeAhead(), escTimeout),
      writer_(std::move(encoder)),
      answers_(std::move(answers)) {
    // With no machine yet there is nothing to repaint; the first frame simply uses the mode chosen
    // here.
    takeAnswers(nullptr);
}

void TerminalHost::takeAnswers(pc::Machine* machine) {
    if (!answers_.finished()) return;
    const TerminalAnswers& answers = answers_.answers();
    const ColourMode chosen = chooseColours_(answers);
    // Keys, cursor style and colour 1 are settled once, but the mode below is weighed on each
    // call, since a late colour answer can still turn palette on.
    if (!answersTaken_) {
        answersTaken_ = true;
        input_.setDialect({.csiPIsDelete = isSt(answers)});
        if (answers.cursorStyle) session_.cursorStyleWas(*answers.cursorStyle);
        // Colour 1 as it was, unless the palette mode sets it at once (tmux, reset and then
        // set in a hurry, at times shows the outer terminal's own colours).
        if (chosen != ColourMode::Palette) {
            // Sent before the restore is cleared, so a run ending in between still puts colour 1
            // back.
            write(paletteRestore({1}, answers.before));
            session_.setPaletteRestore({});
        }
    }
    if (chosen == colours_) return;
    colours_ = chosen;
    if (machine) repaint(*machine);
}

void TerminalHost::notePaletteSet() {
    bool grown = false;
    for (int entry : entriesSet(writer_.paletteSent())) {
        if (std::find(paletteSet_.begin(), paletteSet_.end(), entry) != paletteSet_.end()) continue;
        paletteSet_.push_back(entry);
        grown = true;
    }
    // Rebuilt from the whole list, because the new restore replaces the previous one and must
    // cover entries set in earlier frames too.
    if (grown) session_.setPaletteRestore(paletteRestore(paletteSet_, answers_.answers().before));
}

// After one failure all further output is dropped.
void TerminalHost::write(const std::string& bytes) {
    if (bytes.empty() || gone_) return;
    if (!session_.write(bytes)) gone_ = true;
}

void TerminalHost::show(pc::Machine& machine) {
    int columns, rows;
    session_.size(columns, rows);
    ScreenImage image = captureScreen(machine);
    focus_.follow(image);
    TermFrame frame = layoutScreen(image, columns, rows, colours_);
    if (linuxConsole_) asLinuxConsoleShows(frame);
    const std::string bytes = writer_.update(frame);
    // Before the entries change: a signal meanwhile puts them back.
    if (frame.palette) notePaletteSet();
    write(bytes);
    if (writer_.cursorShapeSent()) session_.cursorShapeChanged();
}

void TerminalHost::repaint(pc::Machine& machine) {
    writer_.invalidate();
    present(machine);
}

void TerminalHost::sound(unsigned hz) {
    // Rings only when silence turns into a tone: 0, 440, 880, 0 gives one bell, at 440.
    if (hz != 0 && toneHz_ == 0 && !options_.quiet) write("\a");
    toneHz_ = hz;
}

void TerminalHost::handleSignals(pc::Machine& machine) {
    char signals[64];
    ssize_t n;
    while ((n = ::read(session_.signalFd(), signals, sizeof signals)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            int sig = static_cast<unsigned char>(signals[i]);
            switch (sig) {
                case SIGWINCH:
                    // show asks the session for its size each time, so a full redraw is enough to
                    // adopt the new one.
                    repaint(machine);
                    break;
                case SIGCONT:
                    // Stopped by something other than our own suspend (SIGSTOP, or a Ctrl-Z
                    // whose SIGTSTP the continue discarded before we ran): the shell has put
                    // its own settings back meanwhile, so raw mode and our screen again.
                    session_.takeOver();
                    repaint(machine);
                    break;
                case SIGTSTP:
                    session_.suspend();
                    repaint(machine);
                    break;
                default:
                    throw pc::Interrupted(sig);
            }
        }
    }
}

void TerminalHost::readInput(pc::Machine& machine, bool hungUp) {
    char bytes[4096];
    ssize_t n = ::read(session_.inputFd(), bytes, sizeof bytes);
    if (n == 0 && !hungUp)
        return;  // what poll reported was taken back (raw mode's reads never wait)
    if (n > 0) {
        lastInput_ = machine.now();
        std::string_view read(bytes, static_cast<size_t>(n));
        // A slow terminal's late answers, and screen's later still, are no keys.
        const bool finished = answers_.finished(), palette = answers_.answers().palette;
        input_.feed(answers_.feed(read), machine.now());
        // Either the last answer came in or a late one changed the palette verdict; both can alter
        // the colour mode.
        if (!finished || palette != answers_.answers().palette) takeAnswers(&machine);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        gone_ = true;  // the terminal hung up
    }
}

void TerminalHost::takeInput(pc::Machine& machine) {
    // Signals come before the hangup check, so a run ended by both reports the signal that
    // arrived, not SIGHUP.
    handleSignals(machine);
    if (gone_) throw pc::Interrupted(SIGHUP);
    if (options_.idleLimit > pc::Duration{0} && machine.now() - lastInput_ >= options_.idleLimit)
        throw IdleLimitReached(options_.idleLimit);
    input_.expire(machine.now());
}

void TerminalHost::sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason) {
    const pc::Duration now = machine.now();
    if (auto escDeadline = input_.deadline(); escDeadline && *escDeadline < until)
        until = *escDeadline;
    // Wakes no later than the idle limit, so that takeInput can end the run on time.
    if (options_.idleLimit > pc::Duration{0})
        until = std::min(until, lastInput_ + options_.idleLimit);
    // A deadline already past gives a zero timeout: ppoll still checks both descriptors but does
    // not wait.
    auto left = std::max(until - now, pc::Duration{0});
    // Nanoseconds split for timespec: 1,500,000,000 becomes 1 s and 500,000,000 ns.
    timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                     static_cast<long>(left.count() % 1'000'000'000)};
    // The signal descriptor is here only to end the sleep; handleSignals reads it.
    pollfd fds[2] = {{session_.inputFd(), POLLIN, 0}, {session_.signalFd(), POLLIN, 0}};
    int ready = ppoll(fds, 2, &timeout, nullptr);
    if (ready < 0) {
        if (errno != EINTR) gone_ = true;
        return;
    }
    // Readable data goes first even on a hangup, so the last bytes typed are not lost.
    if (fds[0].revents & POLLIN)
        readInput(machine, (fds[0].revents & POLLHUP) != 0);
    else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        gone_ = true;
}

}  // namespace host
