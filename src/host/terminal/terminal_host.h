// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine shown in a real terminal: frames drawn at retrace starts, keys decoded from the
// terminal's bytes and typed ahead into the PC as it takes them, waits spent asleep in ppoll.

#include <functional>
#include <optional>
#include <vector>

#include "host/common/host_loop.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/run_terminal.h"
#include "host/terminal/terminal_answers.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/terminal_session.h"
#include "host/terminal/view_focus.h"

namespace host {

class TerminalHost final : public HostLoop {
  public:
    // `answers`: what the terminal has answered so far of the start's questions; answers that
    // are still to come are taken out of its bytes. Until they are all in, the screen is drawn
    // in the colour mode `chooseColours` gives for no answers (a slow link), then in the one
    // it gives for them.
    using ColourChoice = std::function<ColourMode(const TerminalAnswers&)>;
    TerminalHost(TerminalSession& session, const TerminalOptions& options,
                 ColourChoice chooseColours, pc::Duration escTimeout,
                 TerminalAnswerReader answers = {}, GlyphEncoder encoder = {});

    // Keys typed before the run, while the terminal was asked.
    void typedBefore(std::string_view bytes, pc::Duration now) { input_.feed(bytes, now); }

    bool moreInputPossible() const override { return !gone_ || !typeAhead().empty(); }

    ColourMode colourMode() const { return colours_; }
    bool terminalGone() const { return gone_; }

  private:
    void show(pc::Machine& machine) override;
    void sound(unsigned hz) override;
    // The terminal's own bell, whatever the pitch.
    void ringBell(pc::Machine&, unsigned, pc::Duration) override { write("\a"); }
    // Handles the signals that came and what the Esc timeout has resolved; throws
    // pc::Interrupted for the signals that end the run and once the terminal has hung up, and
    // IdleLimitReached when no key came for the idle limit.
    void takeInput(pc::Machine& machine) override;
    // Asleep in ppoll until `until`, the Esc timeout, a signal or the terminal's bytes.
    void sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) override;

    void repaint(pc::Machine& machine);
    // `hungUp`: poll said the terminal hung up, so a read of nothing is its end.
    void readInput(pc::Machine& machine, bool hungUp);
    void handleSignals(pc::Machine& machine);
    void write(const std::string& bytes);
    // Once all answers are in: the colour mode, keys and cursor they say, colour 1 put back;
    // the screen drawn again (`machine`) where the mode changed.
    void takeAnswers(pc::Machine* machine);
    // Every way out puts back the palette entries the run has set so far.
    void notePaletteSet();

    TerminalSession& session_;
    TerminalOptions options_;
    ColourChoice chooseColours_;
    bool answersTaken_ = false;
    ColourMode colours_;
    bool linuxConsole_;  // shows no bright backgrounds
    TerminalInput input_;
    FrameWriter writer_;
    TerminalAnswerReader answers_;
    std::vector<int> paletteSet_;  // the entries the run has set, in the order first set
    ViewFocus focus_;              // where a terminal too small for the screen looks
    bool gone_ = false;
    pc::Duration lastInput_{0};  // when the terminal's bytes last came
    unsigned toneHz_ = 0;
};

}  // namespace host
