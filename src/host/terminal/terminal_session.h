// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal for the length of a run: raw mode and the alternate screen on, the signals that
// matter caught, and the terminal put back exactly as it was on every way out, a crash too.

#include <termios.h>

#include <functional>
#include <string_view>

namespace host {

// Signals caught during the run arrive through a pipe, read in the host's wait.
class TerminalSession {
  public:
    static constexpr int kMostColumns = 1000, kMostRows = 500;

    // What was written to the terminal, as it is written (a recording of the run).
    using WriteTap = std::function<void(std::string_view)>;

    // Saves the terminal's state and takes it over; std::system_error when the settings of
    // `inputFd` cannot be read (it is no terminal), before anything is changed. Every byte
    // write() sends also goes to `tap`, when given.
    TerminalSession(int inputFd, int outputFd, WriteTap tap = {});
    ~TerminalSession();  // restore()
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    int inputFd() const { return inputFd_; }
    int signalFd() const;  // readable when a signal came; each byte is a signal number
    // The first signal that asked to end the run; 0 when none did.
    int endSignal() const;

    // Writes all of `bytes`; false once the terminal is gone.
    bool write(std::string_view bytes);
    // The terminal's size, at most kMostColumns x kMostRows; 80x25 when it does not say.
    void size(int& columns, int& rows) const;

    // Ctrl-Z: the terminal put back, the process stopped; when it continues, taken over again.
    void suspend();
    // Raw mode and the alternate screen again (after SIGCONT).
    void takeOver();
    // The terminal as it was; each signal's action as it was before. Safe to call twice.
    void restore();
    // From now on, every way of putting the terminal back also writes `bytes` (the palette
    // entries the run has changed put back); empty: nothing. At most kLongestPaletteRestore.
    void setPaletteRestore(std::string_view bytes);
    static constexpr size_t kLongestPaletteRestore = 16 * 1024;
    // The cursor's shape as the terminal had it (DECSCUSR's parameter), when it said so.
    void cursorStyleWas(int style);
    // The run has set the cursor's shape: from now on it is put back (as the terminal said it
    // was, else to the terminal's default) with the rest.
    void cursorShapeChanged();

  private:
    void putBack();

    int inputFd_, outputFd_;
    WriteTap tap_;
    termios saved_{};
    bool active_ = false;
};

}  // namespace host
