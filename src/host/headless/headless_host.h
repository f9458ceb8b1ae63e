// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host with no terminal: keys from a script typed into the BIOS buffer as a person types
// ahead (a key goes in only while the buffer has room), time on a virtual clock that jumps to
// each deadline, nothing shown and nothing sounded. A wait that would take the clock past the
// machine time limit ends the run there (pc::RunStopped with ExitStatus::TimeLimit).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/common/host_loop.h"

namespace host {

class HeadlessHost final : public HostLoop {
  public:
    // `machineTimeLimit` 0: time runs on as long as the program waits.
    explicit HeadlessHost(const std::vector<uint16_t>& keys, pc::Duration machineTimeLimit = {});

    bool moreInputPossible() const override { return !typeAhead().empty(); }

    size_t keysDelivered() const { return typeAhead().delivered(); }

  private:
    // Nothing else can happen before `until`: the clock moves there at once, or the run ends
    // at the machine time limit.
    void sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) override;

    pc::Duration limit_;
};

}  // namespace host
