// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/terminal_answers.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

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

// Whether an OSC 4 answer's colour, "rgb:R/G/B" with 1 to 4 hex digits each, is #AA0000.
bool isQuestionColour(std::string_view colour) {
    unsigned r, g, b;
    int used = 0;
    const std::string text(colour);
    if (std::sscanf(text.c_str(), "rgb:%x/%x/%x%n", &r, &g, &b, &used) != 3 ||
        used != static_cast<int>(text.size()))
        return false;
    const size_t digits = text.find('/') - 4;
    if (digits < 1 || digits > 4) return false;
    auto top8 = [digits](unsigned v) { return digits >= 2 ? v >> (4 * (digits - 2)) : v * 17; };
    return top8(r) == 0xAA && top8(g) == 0 && top8(b) == 0;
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

}  // namespace

size_t TerminalAnswerReader::answerLength(std::string_view s) {
    if (s[0] != '\x1b') return std::string_view::npos;
    if (s.size() < 2) return 0;
    if (s[1] == ']' || s[1] == 'P') {  // OSC or DCS
        const size_t end = stringEnd(s);
        if (end == 0) return s.size() > kLongestAnswer ? std::string_view::npos : 0;
        const size_t terminator = s[end - 1] == '\\' ? 2 : 1;
        std::string_view body = s.substr(2, end - terminator - 2);
        // tmux 3.3 leaves the entry's number out of its answer.
        if (s[1] == ']' && (body.starts_with("4;1;") || body.starts_with("4;rgb:"))) {
            answers_.palette = isQuestionColour(body.substr(body[2] == 'r' ? 2 : 4));
            return end;
        }
        if (s[1] == 'P') {
            if (auto style = cursorStyleOf(body)) answers_.cursorStyle = style;
            if (body.size() >= 3 && body.substr(1, 2) == "$r") return end;
        }
        return std::string_view::npos;
    }
    if (s[1] != '[') return std::string_view::npos;
    if (s.size() < 3) return 0;
    if (s[2] != '?') return std::string_view::npos;
    for (size_t i = 3; i < s.size(); ++i) {
        const char b = s[i];
        if ((b >= '0' && b <= '9') || b == ';') continue;
        if (b != 'c') return std::string_view::npos;
        finished_ = true;
        return i + 1;
    }
    return s.size() > kLongestAnswer ? std::string_view::npos : 0;
}

std::string TerminalAnswerReader::feed(std::string_view bytes) {
    if (finished_ && pending_.empty()) return std::string(bytes);
    pending_.append(bytes);
    std::string typed;
    size_t at = 0;
    while (at < pending_.size()) {
        if (finished_) {
            typed.append(pending_, at);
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
    if (!session.write(kTerminalQuestions)) return reader;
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
    session.write(kQuestionColourReset);
    return reader;
}

}  // namespace host
