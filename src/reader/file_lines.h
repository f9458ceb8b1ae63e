// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A file's lines matched one after the other against the lines the program writes, each given
// as a pattern of code page 437 bytes with placeholders for the answers:
//   %Nd  a number as "%-Nd" writes one that fits N places (-99 to 999 for N = 3)
//   %Nz  exactly N digits, as "%0Nd" writes them
//   %Ns  exactly N characters of text; the padding blanks at its end are not kept
//   %N*  the rest of the line: at most N characters of text
// Text is any byte but NUL, CR, LF and the end-of-file code 0x1A, which the program never
// writes inside a line. The first line that does not match is kept as the error.

#include <string>
#include <string_view>
#include <vector>

#include "reader/application_reader.h"

namespace reader {

struct LineValues {
    std::vector<int> numbers;
    std::vector<std::string> texts;  // UTF-8
};

class FileLines {
  public:
    explicit FileLines(std::string_view bytes);

    // The next line against `pattern`; false (and the error set) when it does not match or the
    // file has ended. `expected` says what belongs there, for the error.
    bool expect(std::string_view pattern, std::string_view expected, LineValues& values);
    bool expect(std::string_view pattern, std::string_view expected);
    // The index of the first of `patterns` that the next line is; -1 (and the error set) if none.
    int expectOneOf(const std::vector<std::string>& patterns, std::string_view expected);
    // Makes the line just matched the error: its values are not what the program writes.
    void refuseLastLine(std::string_view expected);
    // True when no line is left; else the error is set at the next line.
    bool expectEnd(std::string_view expected);

    const ReadError& error() const { return error_; }

  private:
    struct Line {
        std::string_view text;  // without its line end
        bool endsInCrLf;
    };
    const Line* take(std::string_view expected);
    void fail(int line, std::string_view expected);

    std::vector<Line> lines_;
    size_t next_ = 0;
    ReadError error_;
};

// Code page 437 bytes as UTF-8.
std::string utf8FromCp437(std::string_view bytes);

}  // namespace reader
