#pragma once
// The terminal for the length of a run: raw mode and the alternate screen on, the signals that
// matter caught, and the terminal put back exactly as it was on every way out, a crash too.

#include <termios.h>

#include <string_view>

namespace host {

// Signals caught during the run arrive through a pipe, read in the host's wait.
class TerminalSession {
  public:
    TerminalSession(int inputFd, int outputFd);  // saves the terminal's state, takes it over
    ~TerminalSession();                          // restore()
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int inputFd() const { return inputFd_; }
    int signalFd() const;  // readable when a signal came; each byte is a signal number

    // Writes all of `bytes`; false once the terminal is gone.
    bool write(std::string_view bytes);
    void size(int& columns, int& rows) const;

    // Ctrl-Z: the terminal put back, the process stopped; when it continues, taken over again.
    void suspend();
    // Raw mode and the alternate screen again (after SIGCONT).
    void takeOver();
    // The terminal as it was; the signal handlers removed. Safe to call twice.
    void restore();
    // From now on, every way of putting the terminal back also resets its palette (OSC 104).
    void resetPaletteOnRestore();

  private:
    void putBack();

    int inputFd_, outputFd_;
    termios saved_{};
    bool active_ = false;
};

}  // namespace host
