// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A pseudo-terminal pair for tests: the code under test works on the terminal side, the test
// plays the terminal on the master side.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace test {

struct PseudoTerminal {
    int master = -1, terminal = -1;
    PseudoTerminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (terminal >= 0) close(terminal);
        if (master >= 0) close(master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    void setSize(unsigned short columns, unsigned short rows) const {
        winsize ws{};
        ws.ws_col = columns;
        ws.ws_row = rows;
        ioctl(terminal, TIOCSWINSZ, &ws);
    }
};

}  // namespace test
