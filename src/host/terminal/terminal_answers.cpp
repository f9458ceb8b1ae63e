// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_answers.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/terminal/palette_codes.h"
#include "host/terminal/terminal_session.h"

namespace host {
namespace {

// An answer longer than this is no answer (Alt+] or Alt+P typed, and keys after it).
constexpr size_t kLongestAnswer = 128;

// Where the string control sequence that starts `s` ends (past its ST or BEL), 0 when it has
// not ended yet. rxvt-unicode ends its answers with a bare Esc.
size_t stringEnd(std::string_view s) {
    for (size_t i = 2; i < s.size(); ++i) {
        if (s[i] == '\a') return i + 1;
        if (s[i] != '\x1b') continue;
        if (i + 1 == s.size()) return 0;
        return s[i + 1] == '\\' ? i + 2 : i + 1;
    }
    return 0;
}

// The top 8 bits of each component of an OSC 4 answer's colour, "rgb:R/G/B" with 1 to 4 hex
// digits each (all three alike); nothing for another form.
std::optional<Rgb8> answeredColour(std::string_view colour) {
    unsigned r, g, b;
    int used = 0;
    const std::string text(colour);
    if (text.find_first_not_of("rgb:/0123456789abcdefABCDEF") != text.npos) return std::nullopt;
    if (std::sscanf(text.c_str(), "rgb:%x/%x/%x%n", &r, &g, &b, &used) != 3 ||
        used != static_cast<int>(text.size()))
        return std::nullopt;
    const size_t digits = text.find('/') - 4;
    if (digits < 1 || digits > 4 || text.size() != 4 + 3 * digits + 2) return std::nullopt;
    auto top8 = [digits](unsigned v) {
        return static_cast<uint8_t>(digits >= 2 ? v >> (4 * (digits - 2)) : v * 17);
    };
    return Rgb8{top8(r), top8(g), top8(b)};
}

bool isQuestionColour(std::string_view colour) {
    return answeredColour(colour) == Rgb8{0xAA, 0, 0};
}

// The entry number at the start of an OSC 4 answer's body past "4;", and the colour after it.
std::optional<int> entryOf(std::string_view body, std::string_view& colour) {
    const size_t semicolon = body.find(';');
    if (semicolon == 0 || semicolon > 3 || semicolon == body.npos) return std::nullopt;
    int entry = 0;
    for (char c : body.substr(0, semicolon)) {
        if (c < '0' || c > '9') return std::nullopt;
        entry = entry * 10 + (c - '0');
    }
    if (entry > 255) return std::nullopt;
    colour = body.substr(semicolon + 1);
    return entry;
}

// The parameter of a DECRQSS answer for DECSCUSR, "1$r2 q" (some terminals say 0 for valid).
std::optional<int> cursorStyleOf(std::string_view body) {
    if (body.size() < 5 || (body[0] != '0' && body[0] != '1') || body.substr(1, 2) != "$r" ||
        !body.ends_with(" q"))
        return std::nullopt;
    std::string digits(body.substr(3, body.size() - 5));
    if (digits.empty() || digits.size() > 2 ||
        digits.find_first_not_of("0123456789") != digits.npos)
        return std::nullopt;
    return std::atoi(digits.c_str());
}

// A colour answer (OSC 4, 10 or 11) whole at the start of `s`: its length, else 0.
size_t colourAnswerLength(std::string_view s) {
    if (!s.starts_with("\x1b]4;") && !s.starts_with("\x1b]10;") && !s.starts_with("\x1b]11;"))
        return 0;
    const size_t end = stringEnd(s.substr(0, kLongestAnswer));
    if (end == 0) return 0;
    const size_t terminator = s[end - 1] == '\\' ? 2 : 1;
    std::string_view body = s.substr(2, end - terminator - 2);
    const size_t colour = body.find("rgb:");
    if (colour == body.npos || !answeredColour(body.substr(colour))) return 0;
    return end;
}

}  // namespace

std::string TerminalAnswerReader::withoutLateColours(std::string_view bytes) {
    std::string typed;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = bytes[at] == '\x1b' ? colourAnswerLength(bytes.substr(at)) : 0;
        if (length == 0) {
            typed += bytes[at++];
            continue;
        }
        // tmux's answer to the colour set, late: the terminal keeps a palette after all.
        const std::string_view answer = bytes.substr(at, length);
        if (answer.starts_with("\x1b]4;rgb:") &&
            isQuestionColour(answer.substr(4, answer.find_first_of("\x1b\a", 4) - 4)))
            answers_.palette = true;
        at += length;
    }
    return typed;
}

const std::string& terminalQuestions() {
    static const std::string questions = [] {
        std::string q = "\x1b]10;?\x1b\\\x1b]11;?\x1b\\";
        for (int entry = 0; entry < 256; ++entry)
            q += "\x1b]4;" + std::to_string(entry) + ";?\x1b\\";
        q += "\x1b]4;1;#aa0000\x1b\\\x1b]4;1;?\x1b\\";
        q += "\x1b[>c\x1b[>0q\x1bP$q q\x1b\\\x1b[c";
        return q;
    }();
    return questions;
}

void TerminalAnswerReader::takeEntry(int entry, std::string_view colour) {
    if (entry != 1) {
        if (answeredColour(colour)) answers_.before.entries[entry] = colour;
        return;
    }
    if (++colour1Answers_ == 1) {
        firstColour1_ = colour;
        return;
    }
    // The second answer is to the question after colour 1 was set; the first told it before,
    // unless it is the colour set: alacritty answers both with the colours as they are when it
    // gets round to answering.
    if (answeredColour(firstColour1_) && !isQuestionColour(firstColour1_))
        answers_.before.entries[1] = firstColour1_;
    if (!paletteTold_) answers_.palette = isQuestionColour(colour);
}

void TerminalAnswerReader::finish() {
    finished_ = true;
    // One answer for colour 1: the terminal told only what it was given.
    if (colour1Answers_ == 1 && !paletteTold_) answers_.palette = isQuestionColour(firstColour1_);
}

size_t TerminalAnswerReader::answerLength(std::string_view s) {
    if (s[0] != '\x1b') return std::string_view::npos;
    if (s.size() < 2) return 0;
    if (s[1] == ']' || s[1] == 'P') {  // OSC or DCS
        const size_t end = stringEnd(s);
        if (end == 0) return s.size() > kLongestAnswer ? std::string_view::npos : 0;
        const size_t terminator = s[end - 1] == '\\' ? 2 : 1;
        std::string_view body = s.substr(2, end - terminator - 2);
        if (s[1] == ']' && (body.starts_with("10;") || body.starts_with("11;"))) {
            const std::string_view colour = body.substr(3);
            if (answeredColour(colour))
                (body[1] == '0' ? answers_.before.foreground : answers_.before.background) = colour;
            return end;
        }
        if (s[1] == ']' && body.starts_with("4;")) {
            std::string_view colour;
            if (body.starts_with("4;rgb:")) {  // tmux 3.3 leaves the entry's number out
                answers_.palette = isQuestionColour(body.substr(2));
                paletteTold_ = true;
                return end;
            }
            if (auto entry = entryOf(body.substr(2), colour)) {
                takeEntry(*entry, colour);
                return end;
            }
            return std::string_view::npos;
        }
        if (s[1] == 'P') {
            if (auto style = cursorStyleOf(body)) answers_.cursorStyle = style;
            if (body.size() >= 3 && body.substr(1, 2) == "$r") return end;
            if (body.starts_with(">|")) {
                answers_.version = body.substr(2);
                return end;
            }
        }
        return std::string_view::npos;
    }
    if (s[1] != '[') return std::string_view::npos;
    if (s.size() < 3) return 0;
    if (s[2] != '?' && s[2] != '>') return std::string_view::npos;
    for (size_t i = 3; i < s.size(); ++i) {
        const char b = s[i];
        if ((b >= '0' && b <= '9') || b == ';') continue;
        if (b != 'c') return std::string_view::npos;
        const std::string_view parameters = s.substr(3, i - 3);
        if (s[2] == '>') {
            answers_.secondary = parameters;
        } else {
            answers_.primary = parameters;
            finish();
        }
        return i + 1;
    }
    return s.size() > kLongestAnswer ? std::string_view::npos : 0;
}

std::string TerminalAnswerReader::feed(std::string_view bytes) {
    if (finished_ && pending_.empty()) return withoutLateColours(bytes);
    pending_.append(bytes);
    std::string typed;
    size_t at = 0;
    while (at < pending_.size()) {
        if (finished_) {
            typed += withoutLateColours(std::string_view(pending_).substr(at));
            at = pending_.size();
            break;
        }
        const size_t esc = pending_.find('\x1b', at);
        if (esc == std::string::npos) {
            typed.append(pending_, at);
            at = pending_.size();
            break;
        }
        typed.append(pending_, at, esc - at);
        const size_t length = answerLength(std::string_view(pending_).substr(esc));
        if (length == 0) {  // broken off: the rest waits
            at = esc;
            break;
        }
        if (length == std::string_view::npos) {  // a key that starts with Esc
            typed += '\x1b';
            at = esc + 1;
        } else {
            at = esc + length;
        }
    }
    pending_.erase(0, at);
    return typed;
}

TerminalAnswerReader askTerminal(TerminalSession& session, std::string& typed, pc::Duration guard) {
    TerminalAnswerReader reader;
    // Colour 1 is set by the questions: put back if the run ends meanwhile.
    session.setPaletteRestore(paletteRestore({1}, reader.answers().before));
    if (!session.write(terminalQuestions())) return reader;
    const auto until = std::chrono::steady_clock::now() + guard;
    while (!reader.finished()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() < 0) break;
        pollfd input{session.inputFd(), POLLIN, 0};
        const int ready = poll(&input, 1, static_cast<int>(left.count()));
        // A signal that ends the run ends the questions; the others (a resize) are left in
        // the session's pipe for the host.
        if (ready < 0 && errno == EINTR && session.endSignal() == 0) continue;
        // Nothing more (the guard), the terminal gone, or the run ending.
        if (ready <= 0 || !(input.revents & POLLIN)) break;
        char bytes[512];
        const ssize_t n = ::read(session.inputFd(), bytes, sizeof bytes);
        // Nothing: what poll reported was taken back (raw mode's reads never wait).
        if (n == 0 && !(input.revents & POLLHUP)) continue;
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        typed += reader.feed(std::string_view(bytes, static_cast<size_t>(n)));
    }
    return reader;
}

}  // namespace host
