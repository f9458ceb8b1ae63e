// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal host's output side on the virtual clock: every frame the machine presents goes
// through the real layout and frame writer, and its bytes to a callback, as they would go to a
// terminal of the given size. Keys come from a list, one for each time the program waits for a
// key, so each frame can be told apart by the key it answers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/common/type_ahead.h"
#include "host/terminal/frame_writer.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/term_frame.h"
#include "pc/machine.h"

namespace test {

class TerminalRecordingHost : public pc::Host {
  public:
    TerminalRecordingHost(host::ColourMode mode, int columns, int rows,
                          const std::vector<uint16_t>& keys)
        : mode_(mode), columns_(columns), rows_(rows) {
        for (uint16_t key : keys) keys_.push(key);
    }

    // Called with every frame's bytes; `keysDelivered` counts the keys the program has had.
    std::function<void(pc::Machine&, const std::string& bytes, size_t keysDelivered)> onFrame;

    void present(pc::Machine& machine) override {
        const std::string bytes = writer_.update(
            host::layoutScreen(host::captureScreen(machine), columns_, rows_, mode_));
        if (onFrame) onFrame(machine, bytes, keys_.delivered());
    }
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) override {
        if (why != pc::WaitReason::Time && keys_.deliver(machine.keyboard(), 1) > 0) return;
        machine.clock().advanceTo(deadline);
    }
    bool moreInputPossible() const override { return !keys_.empty(); }
    void tone(unsigned) override {}

  private:
    host::ColourMode mode_;
    int columns_, rows_;
    host::TypeAheadQueue keys_;
    host::FrameWriter writer_;
};

}  // namespace test
