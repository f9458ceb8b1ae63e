// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "host/terminal/frame_writer.h"
#include "pc/exit_status.h"

namespace host {
namespace {

// What the signal handlers need; set while a session is active.
int gOutputFd = -1;
int gInputFd = -1;
termios gSaved{};
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gEndRequested = 0;  // the first signal that asked to end the run
// The palette's restore string: two buffers, so that a signal reads a whole one while the
// other is changed; gPaletteRestore names the one in use (-1: none).
char gPaletteRestoreText[2][TerminalSession::kLongestPaletteRestore + 1];
volatile sig_atomic_t gPaletteRestore = -1;
// The cursor's shape is put back only when the run changed it: as the terminal said it was, or
// else to the terminal's default.
volatile sig_atomic_t gCursorShapeChanged = 0;
char gCursorRestore[16] = "\x1b[0 q";
int gPipe[2] = {-1, -1};
char gAltStack[64 * 1024];

// Every signal whose default action ends the process ends the run as its own: the terminal put
// back, exit status 128 plus its number. Those a fault raises are re-raised once it is back.
constexpr int kNoticeSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kFixedEndSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                    SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                    SIGXFSZ, SIGPIPE, SIGIO,     SIGPWR,  SIGSTKFLT};

template <typename Each>
void forEachEndSignal(Each each) {
    for (int sig : kFixedEndSignals) each(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);  // real-time: they end it too
}

template <typename Each>
void forEachCaughtSignal(Each each) {
    forEachEndSignal(each);
    for (int sig : kNoticeSignals) each(sig);
    for (int sig : kCrashSignals) each(sig);
}

// What each caught signal did before the session, put back at its end.
struct sigaction gPrevious[NSIG];

void writeAllFromSignal(const char* s) {
    size_t left = std::strlen(s);
    while (left > 0) {
        ssize_t n = ::write(gOutputFd, s, left);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) {
            s += n;
            left -= static_cast<size_t>(n);
        }
    }
}

// Only async-signal-safe calls: the prebuilt restore strings and the saved termios.
void restoreFromSignal() {
    if (!gActive) return;
    if (gPaletteRestore >= 0) writeAllFromSignal(gPaletteRestoreText[gPaletteRestore]);
    if (gCursorShapeChanged) writeAllFromSignal(gCursorRestore);
    writeAllFromSignal(restoreSequence());
    signal(SIGTTOU, SIG_IGN);  // from the background too: putting it back must not stop us
    tcsetattr(gInputFd, TCSAFLUSH, &gSaved);
    gActive = 0;
}

void onNotice(int sig) {
    int saved = errno;
    char b = static_cast<char>(sig);
    [[maybe_unused]] ssize_t n = ::write(gPipe[1], &b, 1);
    errno = saved;
}

void onEnd(int sig) {
    if (gEndRequested) {
        // The run did not stop at the first request (it is not waiting): stop now.
        restoreFromSignal();
        _exit(pc::signalStatusCode(sig));
    }
    gEndRequested = sig;
    onNotice(sig);
}

void onCrash(int sig) {
    restoreFromSignal();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered with its default action once this handler returns
}

void install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

// A signal the program was started with ignored (nohup, a background job without job control)
// stays ignored: the person who started it chose so.
bool wasIgnored(int sig) {
    return gPrevious[sig].sa_handler == SIG_IGN;
}

termios rawMode(termios t) {
    // No echo, no line editing, no CR/LF translation, no flow control; the terminal still turns
    // Ctrl-C, Ctrl-Z and Ctrl-\ into signals.
    t.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    // A read never blocks: it returns what has come, or nothing. The terminal may take back
    // input that poll reported (Ctrl-C, Ctrl-Z and Ctrl-\ flush the input queue as they signal),
    // and a read that then waited would hold the run past the signal (which restarts it) until
    // the next key.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return t;
}

}  // namespace

bool terminalAvailable() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

TerminalSession::TerminalSession(int inputFd, int outputFd, WriteTap tap)
    : inputFd_(inputFd), outputFd_(outputFd), tap_(std::move(tap)) {
    if (tcgetattr(inputFd_, &saved_) != 0)
        throw std::system_error(errno, std::generic_category(),
                                "cannot read the terminal's settings");
    gSaved = saved_;
    gInputFd = inputFd_;
    gOutputFd = outputFd_;
    gEndRequested = 0;
    gPaletteRestore = -1;
    gCursorShapeChanged = 0;
    std::snprintf(gCursorRestore, sizeof gCursorRestore, "\x1b[0 q");
    if (gPipe[0] < 0 && pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) gPipe[0] = gPipe[1] = -1;
    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    sigaltstack(&stack, nullptr);
    forEachCaughtSignal([](int sig) { sigaction(sig, nullptr, &gPrevious[sig]); });
    forEachEndSignal([](int sig) {
        if (!wasIgnored(sig)) install(sig, onEnd, SA_RESTART);
    });
    for (int sig : kNoticeSignals)
        if (sig != SIGTSTP || !wasIgnored(sig)) install(sig, onNotice, SA_RESTART);
    for (int sig : kCrashSignals) install(sig, onCrash, SA_ONSTACK | SA_RESETHAND);
    takeOver();
}

TerminalSession::~TerminalSession() {
    restore();
}

int TerminalSession::signalFd() const {
    return gPipe[0];
}

int TerminalSession::endSignal() const {
    return gEndRequested;
}

void TerminalSession::takeOver() {
    termios raw = rawMode(saved_);
    tcsetattr(inputFd_, TCSAFLUSH, &raw);
    active_ = true;
    gActive = 1;
    write(enterSequence());
}

void TerminalSession::putBack() {
    gActive = 0;
    if (gPaletteRestore >= 0) write(gPaletteRestoreText[gPaletteRestore]);
    if (gCursorShapeChanged) write(gCursorRestore);
    write(restoreSequence());
    // The shell may have taken the terminal already (it saw the stop of another process of
    // this job first); setting it from the background must not stop the process halfway.
    signal(SIGTTOU, SIG_IGN);
    tcsetattr(inputFd_, TCSAFLUSH, &saved_);
    signal(SIGTTOU, SIG_DFL);
    active_ = false;
}

void TerminalSession::restore() {
    if (!active_) return;
    putBack();
    forEachCaughtSignal([](int sig) { sigaction(sig, &gPrevious[sig], nullptr); });
}

void TerminalSession::setPaletteRestore(std::string_view bytes) {
    if (bytes.empty()) {
        gPaletteRestore = -1;
        return;
    }
    const int next = gPaletteRestore == 0 ? 1 : 0;
    const size_t length = std::min(bytes.size(), kLongestPaletteRestore);
    std::memcpy(gPaletteRestoreText[next], bytes.data(), length);
    gPaletteRestoreText[next][length] = '\0';
    gPaletteRestore = next;
}

void TerminalSession::cursorStyleWas(int style) {
    sig_atomic_t changed = gCursorShapeChanged;
    gCursorShapeChanged = 0;  // the string is not read halfway through its change
    std::snprintf(gCursorRestore, sizeof gCursorRestore, "\x1b[%d q", std::clamp(style, 0, 99));
    gCursorShapeChanged = changed;
}

void TerminalSession::cursorShapeChanged() {
    gCursorShapeChanged = 1;
}

void TerminalSession::suspend() {
    putBack();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stops here until `fg`
    install(SIGTSTP, onNotice, SA_RESTART);
    takeOver();
}

bool TerminalSession::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(outputFd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (tap_) tap_(bytes.substr(0, static_cast<size_t>(n)));
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void TerminalSession::size(int& columns, int& rows) const {
    winsize ws{};
    if (ioctl(outputFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        // What a pty may claim (up to 65535 each way) is more than any screen shows.
        columns = std::min<int>(ws.ws_col, kMostColumns);
        rows = std::min<int>(ws.ws_row, kMostRows);
    } else {
        columns = 80;
        rows = 25;
    }
}

}  // namespace host
