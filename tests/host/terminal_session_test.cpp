// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal session on a pseudo-terminal: what it does to the signals' actions, the size it
// reports, and a descriptor that is no terminal refused before anything is changed.

#include "host/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <string>
#include <system_error>

#include "support/pseudo_terminal.h"

namespace {

// The session's output piles up on the master side unread.
struct Pty : test::PseudoTerminal {
    Pty() {
        if (master >= 0) fcntl(master, F_SETFL, O_NONBLOCK);
    }
};

void onTest(int) {}

using Handler = void (*)(int);
Handler handlerOf(int sig) {
    struct sigaction sa {};
    sigaction(sig, nullptr, &sa);
    return sa.sa_handler;
}

class TerminalSessionSignals : public testing::Test {
  protected:
    void SetUp() override {
        for (int sig : kSignals) sigaction(sig, nullptr, &saved_[sig]);
    }
    void TearDown() override {
        for (int sig : kSignals) sigaction(sig, &saved_[sig], nullptr);
    }
    static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGWINCH};
    struct sigaction saved_[NSIG] {};
};

// Started under nohup or in the background, a signal that was ignored stays ignored; at the end
// every signal does what it did before, a handler of the caller's own too, not the default.
TEST_F(TerminalSessionSignals, IgnoredSignalsStayIgnoredAndEveryActionComesBack) {
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    signal(SIGHUP, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    signal(SIGTSTP, SIG_IGN);
    signal(SIGINT, onTest);
    signal(SIGTERM, SIG_DFL);
    {
        host::TerminalSession session(pty.terminal, pty.terminal);
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGQUIT), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGTSTP), SIG_IGN);
        EXPECT_NE(handlerOf(SIGINT), onTest) << "Ctrl-C is the session's while it runs";
        EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
        EXPECT_NE(handlerOf(SIGWINCH), SIG_DFL);
        session.restore();
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGINT), onTest);
        EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
        EXPECT_EQ(handlerOf(SIGTSTP), SIG_IGN);
    }
    EXPECT_EQ(handlerOf(SIGINT), onTest) << "a second restore changes nothing";
}

// Raw mode's reads never wait: input that poll reported may be taken back before the read (a
// Ctrl-C flushes the input queue as it signals), and a read that waited would hold the run
// past the signal until the next key.
TEST(TerminalSession, AReadOfInputTakenBackReturnsAtOnce) {
    using namespace std::chrono_literals;
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    host::TerminalSession session(pty.terminal, pty.terminal);
    ASSERT_EQ(write(pty.master, "x", 1), 1);
    pollfd input{pty.terminal, POLLIN, 0};
    ASSERT_EQ(poll(&input, 1, 5000), 1);
    tcflush(pty.terminal, TCIFLUSH);  // taken back
    auto read = std::async(std::launch::async, [&] {
        char c;
        return ::read(pty.terminal, &c, 1);
    });
    const bool returned = read.wait_for(5s) == std::future_status::ready;
    if (!returned) {
        EXPECT_EQ(write(pty.master, "y", 1), 1);  // lets the read go
    }
    EXPECT_TRUE(returned) << "the read waited for the next key";
    EXPECT_EQ(read.get(), returned ? 0 : 1);
    session.restore();
}

TEST(TerminalSession, TheSizeIsClampedAndNoSizeIsEightyByTwentyFive) {
    struct Case {
        unsigned short columns, rows;
        int wantColumns, wantRows;
    } cases[] = {
        {132, 43, 132, 43},
        {65535, 65535, host::TerminalSession::kMostColumns, host::TerminalSession::kMostRows},
        {0, 0, 80, 25},
        {100, 0, 80, 25},
    };
    Pty pty;
    ASSERT_GE(pty.terminal, 0);
    host::TerminalSession session(pty.terminal, pty.terminal);
    for (const Case& c : cases) {
        pty.setSize(c.columns, c.rows);
        int columns = -1, rows = -1;
        session.size(columns, rows);
        EXPECT_EQ(columns, c.wantColumns) << c.columns << "x" << c.rows;
        EXPECT_EQ(rows, c.wantRows) << c.columns << "x" << c.rows;
    }
    session.restore();
}

// The cursor's shape is put back only where the run changed it: as the terminal said it was,
// else to the terminal's default; a user's own shape is never reset for nothing.
TEST(TerminalSession, TheCursorShapeIsPutBackAsFoundOnlyWhenChanged) {
    struct Case {
        const char* name;
        int styleSaid;  // -1: the terminal did not say
        bool changed;
        const char* want;  // nullptr: no DECSCUSR at all
    } cases[] = {
        {"unchanged", -1, false, nullptr},
        {"unchanged, style known", 4, false, nullptr},
        {"changed, style not known", -1, true, "\x1b[0 q"},
        {"changed, style known", 4, true, "\x1b[4 q"},
    };
    for (const Case& c : cases) {
        Pty pty;
        ASSERT_GE(pty.terminal, 0);
        {
            host::TerminalSession session(pty.terminal, pty.terminal);
            if (c.styleSaid >= 0) session.cursorStyleWas(c.styleSaid);
            if (c.changed) session.cursorShapeChanged();
        }
        std::string out;
        char bytes[4096];
        for (ssize_t n; (n = read(pty.master, bytes, sizeof bytes)) > 0;)
            out.append(bytes, static_cast<size_t>(n));
        const size_t restoreAt = out.rfind("\x1b[?1049l");
        ASSERT_NE(restoreAt, std::string::npos) << c.name;
        if (c.want)
            EXPECT_NE(out.find(c.want), std::string::npos) << c.name;
        else
            EXPECT_EQ(out.find(" q"), std::string::npos) << c.name;
    }
}

// Settings that cannot be read are an error, said before the terminal is touched.
TEST(TerminalSession, ADescriptorThatIsNoTerminalIsRefusedUntouched) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const Handler before = handlerOf(SIGINT);
    try {
        host::TerminalSession session(fds[0], fds[1]);
        ADD_FAILURE() << "a pipe was taken for a terminal";
    } catch (const std::system_error& failure) {
        EXPECT_EQ(failure.code().value(), ENOTTY);
        EXPECT_NE(std::string(failure.what()).find("cannot read the terminal's settings"),
                  std::string::npos);
    }
    EXPECT_EQ(handlerOf(SIGINT), before);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    char byte;
    EXPECT_EQ(read(fds[0], &byte, 1), -1) << "something was written to the output";
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
