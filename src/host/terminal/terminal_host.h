// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine shown in a real terminal: frames drawn at retrace starts, keys decoded from the
// terminal's bytes and typed ahead into the PC as it takes them, waits spent asleep in ppoll.

#include <optional>

#include "host/terminal/frame_writer.h"
#include "host/terminal/run_terminal.h"
#include "host/terminal/terminal_answers.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/terminal_session.h"
#include "host/terminal/view_focus.h"
#include "pc/host.h"

namespace host {

class TerminalHost final : public pc::Host {
  public:
    // `answers`: what the terminal has answered so far of the start's questions; answers that
    // are still to come are taken out of its bytes.
    TerminalHost(TerminalSession& session, const TerminalOptions& options, ColourMode colours,
                 pc::Duration escTimeout, TerminalAnswerReader answers = {});

    // Keys typed before the run, while the terminal was asked.
    void typedBefore(std::string_view bytes, pc::Duration now) { input_.feed(bytes, now); }

    void present(pc::Machine& machine) override;
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) override;
    bool moreInputPossible() const override { return !gone_ || input_.keysWaiting(); }
    void tone(unsigned hz) override;

    ColourMode colourMode() const { return colours_; }
    bool terminalGone() const { return gone_; }

  private:
    void repaint(pc::Machine& machine);
    void readInput(pc::Machine& machine);
    // Handles the signals that came; throws pc::Interrupted for those that end the run.
    void handleSignals(pc::Machine& machine);
    void deliver(pc::Machine& machine);
    void write(const std::string& bytes);

    TerminalSession& session_;
    TerminalOptions options_;
    ColourMode colours_;
    bool linuxConsole_;  // shows no bright backgrounds
    TerminalInput input_;
    FrameWriter writer_;
    TerminalAnswerReader answers_;
    ViewFocus focus_;  // where a terminal too small for the screen looks
    bool delivered_ = false;
    bool gone_ = false;
    unsigned toneHz_ = 0;
};

}  // namespace host
