// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/headless_host.h"

#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {

// Queues a whole key script up front, then runs the machine on a clock that jumps straight to each
// deadline.
HeadlessHost::HeadlessHost(const std::vector<uint16_t>& keys, pc::Duration machineTimeLimit)
    : HostLoop(SIZE_MAX), limit_(machineTimeLimit) {  // the whole script, however long
    for (uint16_t key : keys) typeAhead().push(key);
}

void HeadlessHost::sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason) {
    // A wait ending exactly at the limit still completes; a later one stops with the clock at the
    // limit.
    if (limit_ > pc::Duration{0} && until > limit_) {
        machine.clock().advanceTo(limit_);
        throw pc::RunStopped(pc::ExitStatus::TimeLimit, "the machine time limit was reached");
    }
    machine.clock().advanceTo(until);
}

}  // namespace host
