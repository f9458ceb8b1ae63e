// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the terminal says of itself when asked at the start: the colours of its 256 palette
// entries before the run (to be put back exactly at the end), whether it honours OSC 4 (colour
// 1 set and then asked for: a terminal that keeps a palette answers with the colour set; tmux
// answers only for an entry it was given), who it is (Secondary DA, XTVERSION), and the cursor
// shape it has. The questions end with a Primary Device Attributes request, which every
// terminal answers, in order: the other answers come before it, and the DA answer ends the
// questions. Keys typed meanwhile come through in between and are kept.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "pc/clock.h"

namespace host {

class TerminalSession;

// The foreground, background and every palette entry asked for (OSC 10, 11, 4), colour 1
// set to the VGA's red and asked for again, the Secondary DA and XTVERSION, the cursor style
// (DECRQSS for DECSCUSR), Primary DA.
const std::string& terminalQuestions();

// The terminal's colours as it told them ("rgb:RRRR/GGGG/BBBB"); empty where it did not say.
struct TerminalColours {
    std::array<std::string, 256> entries;
    std::string foreground, background;
};

struct TerminalAnswers {
    bool palette = false;            // colour 1 came back as set, before the DA answer
    std::optional<int> cursorStyle;  // DECSCUSR's parameter for the cursor as it was
    // The colours before the run. mlterm's background follows entry 7 once that is set.
    TerminalColours before;
    std::string primary;    // Primary DA's parameters ("64;1;2;6;22")
    std::string secondary;  // Secondary DA's parameters ("41;379;0"); empty: no answer
    std::string version;    // XTVERSION's text ("XTerm(379)"); empty: no answer
};

// Takes the answers out of what the terminal sends, the rest (keys typed meanwhile) kept.
class TerminalAnswerReader {
  public:
    // Returns the bytes that are no answer; an answer broken off at the end of `bytes` waits
    // for the next ones. Once finished, whole colour answers that come late are still taken
    // out.
    std::string feed(std::string_view bytes);
    // The DA answer has come: every answer is in, later bytes are all typed.
    bool finished() const { return finished_; }
    const TerminalAnswers& answers() const { return answers_; }

  private:
    // The length of the answer at the start of `s`: 0 when it is broken off, npos when `s`
    // starts with no answer.
    size_t answerLength(std::string_view s);
    void takeEntry(int entry, std::string_view colour);
    // GNU screen answers for the foreground and background after the DA answer (it asks the
    // terminal it runs in), and a busy tmux may answer for colour 1 after it: whole colour
    // answers in later bytes are no typing (and the last says the terminal keeps a palette).
    // An Esc that starts anything else is left for the keys.
    std::string withoutLateColours(std::string_view bytes);
    void finish();

    std::string pending_;
    TerminalAnswers answers_;
    // Colour 1 is answered twice by a terminal that tells its entries (before and after it is
    // set), once by one that tells only what it was given: the first answer waits here.
    std::string firstColour1_;
    int colour1Answers_ = 0;
    // tmux's answer without a number is to the question after colour 1 was set; answers with
    // one that come too are those of the terminal it runs in, which it passed on.
    bool paletteTold_ = false;
    bool finished_ = false;
};

// Asks the terminal and reads until the DA answer, the terminal hangs up, a signal asks to end
// the run, or `guard` passes with no DA answer (a terminal that never answers must not stop the
// start; answers that come later are still taken out of the keys by the returned reader).
// Keys typed meanwhile go to `typed`. Colour 1, which the questions set, is put back by every
// way out from now on; once the answers are in, the caller puts it back (paletteRestore).
TerminalAnswerReader askTerminal(TerminalSession& session, std::string& typed,
                                 pc::Duration guard = std::chrono::seconds(1));

}  // namespace host
