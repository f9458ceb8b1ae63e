// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A write past the file size limit (ulimit -f) raises SIGXFSZ, whose default action ends the
// process in the middle of the file. Held while a file is written, the limit is what it is on
// DOS for a full disk: a failed write (EFBIG) that the writer reports, and no signal.

#include <signal.h>

#include "pc/machine_inside.h"

namespace pc {

class FileSizeSignalHeld {
  public:
    FileSizeSignalHeld() {
#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
#endif
    }
    ~FileSizeSignalHeld() {
#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
        sigset_t pending;
        sigemptyset(&pending);
        if (!sigismember(&before_, SIGXFSZ) && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGXFSZ)) {
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, SIGXFSZ);
            const timespec now{0, 0};
            sigtimedwait(&only, nullptr, &now);  // the write's failure has told it already
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
#endif
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

  private:
#if defined(SIGXFSZ) && !defined(__EMSCRIPTEN__)
    sigset_t before_;
#endif
};

}  // namespace pc
