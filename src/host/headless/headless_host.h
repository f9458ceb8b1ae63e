// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host with no terminal: keys from a script typed into the BIOS buffer as a person types
// ahead (a key goes in only while the buffer has room), time on a virtual clock that jumps to
// each deadline, nothing shown and nothing sounded. A wait that would take the clock past the
// machine time limit ends the run there (pc::RunStopped with ExitStatus::TimeLimit).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/common/type_ahead.h"
#include "pc/host.h"

namespace host {

class HeadlessHost final : public pc::Host {
  public:
    // `machineTimeLimit` 0: time runs on as long as the program waits.
    explicit HeadlessHost(const std::vector<uint16_t>& keys, pc::Duration machineTimeLimit = {});

    void present(pc::Machine&) override {}
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) override;
    bool moreInputPossible() const override { return !keys_.empty(); }
    void tone(unsigned) override {}

    size_t keysDelivered() const { return keys_.delivered(); }

    // As someone who looks at the screen before each key: from now on the keys go in one at a
    // time, each only when the program waits for a key, and `onKeyWait` sees the screen first,
    // once a wait (repeated polls of an empty buffer are one wait).
    void watchKeyWaits(std::function<void(pc::Machine&)> onKeyWait) {
        onKeyWait_ = std::move(onKeyWait);
    }

  private:
    TypeAheadQueue keys_{SIZE_MAX};  // the whole script, however long
    std::function<void(pc::Machine&)> onKeyWait_;
    bool waitSeen_ = false;  // onKeyWait_ saw the current wait; a key delivered ends it

    void waitWatched(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why);
    // Moves the clock to `deadline`, or ends the run at the machine time limit.
    void passTime(pc::Machine& machine, pc::Duration deadline);
    pc::Duration limit_;
};

}  // namespace host
