// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A terminal run as an asciicast (version 2, what `asciinema play` plays): a header line with
// the terminal's size and the start's date, then each write to the terminal as an output event
// with its time since the start. Only what is sent to the terminal is in it; what is typed is
// not. JSON holds text, not bytes: a UTF-8 character cut between two writes goes whole into the
// second one's event, and a byte that is no UTF-8 becomes U+FFFD, as asciinema's own recorder
// does.

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace host {

class CastRecording {
  public:
    CastRecording() = default;
    ~CastRecording();  // a file not finished is removed
    CastRecording(const CastRecording&) = delete;
    CastRecording& operator=(const CastRecording&) = delete;

    // Creates the file; false, with the reason in `error`, when it cannot.
    bool open(const std::string& path, std::string* error);
    // The header: the terminal's size as the run starts, and when it started. What is sent
    // before waits for it.
    void begin(int columns, int rows, std::time_t started, std::string_view term);
    // `bytes` sent to the terminal at `at` since the start.
    void output(std::string_view bytes, pc::Duration at);
    // False, with the reason in error(), when the file could not be written whole; it is then
    // removed.
    bool finish();
    // Removes the file.
    void discard();

    const std::string& error() const { return error_; }

  private:
    void writeLine(const std::string& line);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool begun_ = false;
    std::string before_;  // the events sent before the header, waiting for it
    std::string cut_;     // the start of a UTF-8 character whose rest is still to come
    std::string error_;
};

}  // namespace host
