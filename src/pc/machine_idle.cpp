// SPDX-License-Identifier: GPL-2.0-or-later
// Waiting: the one place where machine time passes while the program polls.

#include <algorithm>
#include <thread>

#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace pc {

void Machine::idle(Duration deadline, WaitReason why) {
    for (;;) {
        const Duration t = now();
        const Duration frame = frames_.frameStart(t);
        if (screenChanged_ && host_ && frame > lastPresentFrame_) {
            host_->present(*this);
            screenChanged_ = false;
            lastPresentFrame_ = frame;
        }
        const bool keyWaiting = keyboard_.count() > 0;
        if (keyWaiting) lastKeyTime_ = t;
        if (why != WaitReason::Time && keyWaiting) return;

        const bool moreInput = host_ && host_->moreInputPossible();
        if (why != WaitReason::Time && clock_.isVirtual() && !moreInput) {
            // Only on the virtual clock: a person at a terminal can always still type.
            if (why == WaitReason::KeyRead || t - lastKeyTime_ >= kIdlePollLimit) {
                throw InputExhausted("waiting for a key, but the key script has run out");
            }
        }
        if (t >= deadline) return;

        Duration wakeAt = deadline;
        if (screenChanged_ && host_) wakeAt = std::min(wakeAt, frame + kFramePeriod);
        if (host_) {
            const int keysBefore = keyboard_.count();
            host_->wait(*this, wakeAt, why);
            if (why != WaitReason::Time && keyboard_.count() > keysBefore) {
                // The machine sat idle waiting for this key: its arrival starts a frame, which
                // the program's answer to the key joins and which its next wait presents. What
                // was still to be shown waits the few microseconds for it.
                startFrameForKey();
                lastKeyTime_ = now();
                return;
            }
            // A host that neither delivered a key nor moved a virtual clock would hang the poll.
            if (clock_.isVirtual() && now() == t && keyboard_.count() == keysBefore) {
                clock_.advanceTo(wakeAt);
            }
        } else if (clock_.isVirtual()) {
            clock_.advanceTo(wakeAt);
        } else {
            std::this_thread::sleep_for(wakeAt - t);
        }
    }
}

}  // namespace pc
