// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal says of itself when asked at the start: whether it honours OSC 4 (the
// palette mode), and the cursor shape it has, to be put back at the end. Colour 1 is set and
// then asked for: a terminal that keeps a palette answers with the colour set (tmux answers
// only for an entry it was given). The questions end with a Primary Device Attributes request,
// which every terminal answers, in order: the palette answer must come before it, and the DA
// answer ends the questions. Keys typed meanwhile come through in between and are kept.

#include <optional>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace host {

class TerminalSession;

// Colour 1 set to the VGA's red and asked for (OSC 4), the cursor style (DECRQSS for
// DECSCUSR), Primary DA; then colour 1 put back (OSC 104).
constexpr std::string_view kTerminalQuestions =
    "\x1b]4;1;#aa0000\x1b\\\x1b]4;1;?\x1b\\\x1bP$q q\x1b\\\x1b[c";
constexpr std::string_view kQuestionColourReset = "\x1b]104;1\x1b\\";

struct TerminalAnswers {
    bool palette = false;            // colour 1 came back as set, before the DA answer
    std::optional<int> cursorStyle;  // DECSCUSR's parameter for the cursor as it was
};

// Takes the answers out of what the terminal sends, the rest (keys typed meanwhile) kept.
class TerminalAnswerReader {
  public:
    // Returns the bytes that are no answer; an answer broken off at the end of `bytes` waits
    // for the next ones.
    std::string feed(std::string_view bytes);
    // The DA answer has come: every answer is in, later bytes are all typed.
    bool finished() const { return finished_; }
    const TerminalAnswers& answers() const { return answers_; }

  private:
    // The length of the answer at the start of `s`: 0 when it is broken off, npos when `s`
    // starts with no answer.
    size_t answerLength(std::string_view s);

    std::string pending_;
    TerminalAnswers answers_;
    bool finished_ = false;
};

// Asks the terminal and reads until the DA answer, the terminal hangs up, a signal asks to end
// the run, or `guard` passes with no DA answer (a terminal that never answers must not stop the
// start; answers that come later are still taken out of the keys by the returned reader).
// Keys typed meanwhile go to `typed`.
TerminalAnswerReader askTerminal(TerminalSession& session, std::string& typed,
                                 pc::Duration guard = std::chrono::seconds(1));

}  // namespace host
