// SPDX-License-Identifier: GPL-2.0-or-later
#include "reader/file_lines.h"

#include <algorithm>

#include "pc/code_page_437.h"

namespace reader {
namespace {

bool isText(char c) {
    return c != '\0' && c != '\r' && c != '\n' && c != '\x1A';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What "%-Nd" writes for an integer: an optional minus, digits without a leading zero (the
// number 0 alone excepted, and never -0), then blanks up to the width.
bool readPaddedNumber(std::string_view field, int& value) {
    // A number that fills its field has no blank after it; the npos then becomes the field's size.
    const size_t end = std::min(field.find(' '), field.size());
    const std::string_view number = field.substr(0, end);
    // Nothing but blanks may follow the first blank, so "1 2" is refused and not read as 1.
    if (field.find_first_not_of(' ', end) != std::string_view::npos) return false;
    const bool negative = !number.empty() && number[0] == '-';
    const std::string_view digits = number.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) return false;
    if (digits.size() > 1 && digits[0] == '0') return false;
    if (negative && digits == "0") return false;
    value = 0;
    // There is no overflow test: the pattern's width bounds the digits, and up to nine fit a
    // 32-bit int.
    for (char c : digits) value = value * 10 + (c - '0');
    if (negative) value = -value;
    return true;
}

// One placeholder of the pattern at `line[at]`; moves `at` past what it took.
bool readPlaceholder(std::string_view line, size_t& at, size_t width, char kind,
                     LineValues& values) {
    const std::string_view rest = line.substr(at);
    if (kind == '*') {
        // Takes the whole rest of the line, so this kind belongs at the end of a pattern: a
        // literal after it would find nothing left to match.
        if (rest.size() > width || !std::all_of(rest.begin(), rest.end(), isText)) return false;
        values.texts.push_back(utf8FromCp437(rest));
        at = line.size();
        return true;
    }
    // The fixed-width kinds need their full width, padding included; a line cut short fails here.
    if (rest.size() < width) return false;
    const std::string_view field = rest.substr(0, width);
    at += width;
    switch (kind) {
        case 'd': {
            int value = 0;
            if (!readPaddedNumber(field, value)) return false;
            values.numbers.push_back(value);
            return true;
        }
        case 'z': {
            // Leading zeros are allowed here, unlike in 'd': "05" gives 5.
            if (!std::all_of(field.begin(), field.end(), isDigit)) return false;
            int value = 0;
            for (char c : field) value = value * 10 + (c - '0');
            values.numbers.push_back(value);
            return true;
        }
        case 's': {
            if (!std::all_of(field.begin(), field.end(), isText)) return false;
            // In a field of blanks alone `last` is npos and the answer is empty; "Ann  " has
            // `last` 2 and keeps 3 characters. The blanks go before the conversion, as widths
            // count code page bytes, not UTF-8 bytes.
            const size_t last = field.find_last_not_of(' ');
            values.texts.push_back(
                utf8FromCp437(field.substr(0, last == std::string_view::npos ? 0 : last + 1)));
            return true;
        }
        default:
            return false;
    }
}

// Walks pattern and line together: `p` is the place in the pattern, `at` the place in the line. On
// a mismatch `values` may hold what the earlier placeholders took.
bool matches(std::string_view line, std::string_view pattern, LineValues& values) {
    size_t at = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] != '%') {
            if (at >= line.size() || line[at] != pattern[p]) return false;
            ++at;
            continue;
        }
        size_t width = 0;
        // Leaves `p` on the kind letter, which the outer loop's `++p` then steps over. For "%20s"
        // the width goes 0, 2, 20.
        while (++p < pattern.size() && isDigit(pattern[p]))
            width = width * 10 + static_cast<size_t>(pattern[p] - '0');
        if (p >= pattern.size() || !readPlaceholder(line, at, width, pattern[p], values))
            return false;
    }
    // Bytes left over refuse the line, so a stray blank at its end is an error.
    return at == line.size();
}

}  // namespace

std::string utf8FromCp437(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // Plain char may be signed; the cast keeps bytes from 0x80 up at 128 to 255.
    for (char c : bytes) pc::appendUtf8(out, pc::cp437ToUnicode(static_cast<uint8_t>(c)));
    return out;
}

// "A\r\nB\nC" becomes "A", ending in CR LF, then "B" and "C", which do not. A CR LF at the very
// end of the file adds no empty line after it. The texts are views into the caller's bytes.
FileLines::FileLines(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t feed = bytes.find('\n');
        if (feed == std::string_view::npos) {
            lines_.push_back({bytes, false});
            break;
        }
        const bool crLf = feed > 0 && bytes[feed - 1] == '\r';
        lines_.push_back({bytes.substr(0, crLf ? feed - 1 : feed), crLf});
        bytes.remove_prefix(feed + 1);
    }
}

void FileLines::fail(int line, std::string_view expected) {
    error_.line = line;
    error_.expected = "expected " + std::string(expected);
}

const FileLines::Line* FileLines::take(std::string_view expected) {
    const int number = static_cast<int>(next_) + 1;
    if (next_ >= lines_.size()) {
        fail(number, std::string(expected) + ", found the end of the file");
        return nullptr;
    }
    // `next_` moves on even if the line end turns out wrong; from here it equals the 1-based
    // number of the line taken, which the callers use for their errors.
    const Line& line = lines_[next_++];
    if (!line.endsInCrLf) {
        fail(number, std::string(expected) + ", ending in CR LF");
        return nullptr;
    }
    return &line;
}

bool FileLines::expect(std::string_view pattern, std::string_view expected, LineValues& values) {
    const Line* line = take(expected);
    if (!line) return false;
    // Emptied so that a caller can use one LineValues for several lines.
    values = {};
    if (matches(line->text, pattern, values)) return true;
    fail(static_cast<int>(next_), expected);
    return false;
}

bool FileLines::expect(std::string_view pattern, std::string_view expected) {
    LineValues ignored;
    return expect(pattern, expected, ignored);
}

// The line is taken once and tried against the patterns in turn; calling expect() for each would
// use up a line every time.
int FileLines::expectOneOf(const std::vector<std::string>& patterns, std::string_view expected) {
    const Line* line = take(expected);
    if (!line) return -1;
    for (size_t i = 0; i < patterns.size(); ++i) {
        LineValues ignored;
        if (matches(line->text, patterns[i], ignored)) return static_cast<int>(i);
    }
    fail(static_cast<int>(next_), expected);
    return -1;
}

// Must be called before another line is taken, while `next_` is still the number of the line in
// question.
void FileLines::refuseLastLine(std::string_view expected) {
    fail(static_cast<int>(next_), expected);
}

bool FileLines::expectEnd(std::string_view expected) {
    if (next_ >= lines_.size()) return true;
    // No line was taken here, hence the 1 added to reach the number of the first line too many.
    fail(static_cast<int>(next_) + 1, expected);
    return false;
}

}  // namespace reader
