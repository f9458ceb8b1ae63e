// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/recording/cast_recording.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/common/plain_file.h"
#include "pc/file_size_signal.h"

namespace host {
namespace {

// Bytes as a JSON string's contents: UTF-8 as it is, the rest escaped; `cut` takes the start of
// a character that the bytes end in the middle of.
std::string jsonText(std::string_view bytes, std::string& cut) {
    std::string text;
    text.reserve(bytes.size() + 16);
    // Read as unsigned, because plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    for (size_t i = 0; i < size;) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            switch (c) {
                case '"':
                    text += "\\\"";
                    break;
                case '\\':
                    text += "\\\\";
                    break;
                case '\n':
                    text += "\\n";
                    break;
                case '\r':
                    text += "\\r";
                    break;
                case '\t':
                    text += "\\t";
                    break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        char escape[8];
                        std::snprintf(escape, sizeof escape, "\\u%04x", c);
                        text += escape;
                    } else {
                        text += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // A lead byte and its continuation bytes; overlong forms, surrogates and values past
        // U+10FFFF are no UTF-8.
        size_t length = 0;
        // The length stays 0 for a byte that cannot start a character: a continuation byte (80 to
        // BF), C0, C1, or F5 and above.
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        if (c >= 0xE0 && c <= 0xEF) length = 3;
        if (c >= 0xF0 && c <= 0xF4) length = 4;
        // Counts the bytes that fit so far, the lead byte included.
        size_t good = length ? 1 : 0;
        while (good && good < length && i + good < size) {
            const unsigned char next = b[i + good];
            // Only the second byte has special ranges. After E0 and F0 they shut out overlong
            // forms, after ED the surrogates, after F4 values above U+10FFFF.
            const bool fits = good == 1 ? (c == 0xE0   ? next >= 0xA0 && next <= 0xBF
                                           : c == 0xED ? next >= 0x80 && next <= 0x9F
                                           : c == 0xF0 ? next >= 0x90 && next <= 0xBF
                                           : c == 0xF4 ? next >= 0x80 && next <= 0x8F
                                                       : (next & 0xC0) == 0x80)
                                        : (next & 0xC0) == 0x80;
            if (!fits) break;
            ++good;
        }
        if (length && good == length) {
            text.append(bytes.substr(i, length));
            i += length;
        } else if (length && i + good == size) {
            // Every byte left fits but there are too few: for 61 E2 82 the text is "a" and `cut`
            // gets E2 82.
            cut.assign(bytes.substr(i));  // the rest comes with the next write
            break;
        } else {
            // One U+FFFD replaces the whole run that fitted, and the byte that broke it is read
            // afresh: E2 82 41 gives U+FFFD and then "A". A byte that starts nothing still moves
            // `i` by 1, or the loop would not end.
            text += "\xEF\xBF\xBD";  // U+FFFD for what is no character
            i += good ? good : 1;
        }
    }
    return text;
}

}  // namespace

CastRecording::~CastRecording() {
    // finish() and discard() both clear file_, so a finished recording is left in place here.
    if (file_) discard();
}

bool CastRecording::open(const std::string& path, std::string* error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (file_) return true;
    if (error) *error = std::strerror(errno);
    return false;
}

void CastRecording::writeLine(const std::string& line) {
    // The first error sticks: later lines are dropped, and finish() reports it.
    if (!file_ || !error_.empty()) return;
    // Held so that passing a file size limit comes back as a failed write instead of a signal that
    // ends the process.
    const pc::FileSizeSignalHeld held;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size())
        error_ = std::strerror(errno);
}

void CastRecording::begin(int columns, int rows, std::time_t started, std::string_view term) {
    // Not cut_, which may hold the start of a character from output sent before the header.
    std::string ignored;
    const std::string termText = jsonText(term, ignored);
    char header[200];
    std::snprintf(header, sizeof header,
                  "{\"version\": 2, \"width\": %d, \"height\": %d, \"timestamp\": %lld, "
                  "\"env\": {\"TERM\": \"%s\"}}\n",
                  columns, rows, static_cast<long long>(started), termText.c_str());
    writeLine(header);
    begun_ = true;
    // The waiting events go out in one piece right after the header, each already ending in its
    // line break.
    writeLine(before_);
    before_.clear();
}

void CastRecording::output(std::string_view bytes, pc::Duration at) {
    if (bytes.empty()) return;
    std::string joined;
    if (!cut_.empty()) {
        // `joined` is declared outside this block because `bytes` views it until the end of the
        // method. cut_ is emptied since jsonText sets it only when a character is cut again; old
        // bytes would otherwise be put in front of the next write too.
        joined = cut_ + std::string(bytes);
        cut_.clear();
        bytes = joined;
    }
    const std::string text = jsonText(bytes, cut_);
    // Nothing but the start of a character came: no event yet, and the bytes wait in cut_. The
    // character later carries the time of the write that completes it.
    if (text.empty()) return;
    char time[32];
    // Seconds with six decimals: 1.5 s is written as 1.500000.
    std::snprintf(time, sizeof time, "%.6f", std::chrono::duration<double>(at).count());
    std::string line = std::string("[") + time + ", \"o\", \"" + text + "\"]\n";
    if (begun_)
        writeLine(line);
    else
        before_ += line;
}

bool CastRecording::finish() {
    if (!file_) return false;
    // A run that never got as far as begin() still gets a header, with 80 by 25 as its size, and
    // the events waiting for it.
    if (!begun_) begin(80, 25, 0, "");
    cut_.clear();  // a character never finished is none
    {
        const pc::FileSizeSignalHeld held;
        // Lines may still sit in the stream's buffer, so a full disk can show only here or at the
        // close. The first error is the one kept.
        if ((std::fflush(file_) != 0 || std::ferror(file_)) && error_.empty())
            error_ = std::strerror(errno);
        // fclose stands first in the condition so that the file is closed even when an error is
        // already known.
        if (std::fclose(file_) != 0 && error_.empty()) error_ = std::strerror(errno);
    }
    // Cleared before returning, or the destructor would remove the finished file.
    file_ = nullptr;
    if (error_.empty()) return true;
    removePlainFile(path_);
    return false;
}

void CastRecording::discard() {
    // The result of closing does not matter, as the file is removed next.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    removePlainFile(path_);
}

}  // namespace host
