// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/headless_host.h"

#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {

HeadlessHost::HeadlessHost(const std::vector<uint16_t>& keys, pc::Duration machineTimeLimit)
    : limit_(machineTimeLimit) {
    for (uint16_t key : keys) keys_.push(key);
}

void HeadlessHost::wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) {
    if (onKeyWait_) return waitWatched(machine, deadline, why);
    // Keys typed: the machine looks again before any time passes. Nothing typed: time passes
    // to the deadline at once, since nothing else can happen before it.
    if (keys_.deliver(machine.keyboard()) > 0) return;
    passTime(machine, deadline);
}

void HeadlessHost::passTime(pc::Machine& machine, pc::Duration deadline) {
    if (limit_ > pc::Duration{0} && deadline > limit_) {
        machine.clock().advanceTo(limit_);
        throw pc::RunStopped(pc::ExitStatus::TimeLimit, "the machine time limit was reached");
    }
    machine.clock().advanceTo(deadline);
}

// The machine asks for a key only once the buffer is empty, so each key wait follows the
// consumption of the key delivered at the one before.
void HeadlessHost::waitWatched(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) {
    if (why != pc::WaitReason::Time) {
        if (!waitSeen_) {
            onKeyWait_(machine);
            waitSeen_ = true;
        }
        if (keys_.deliver(machine.keyboard(), 1) > 0) {
            waitSeen_ = false;
            return;
        }
    }
    passTime(machine, deadline);
}

}  // namespace host
