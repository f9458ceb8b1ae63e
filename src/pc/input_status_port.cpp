// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/input_status_port.h"

#include "pc/machine.h"

namespace pc {

uint8_t InputStatusPort::in(uint16_t port) {
    if (port != machine_.vga().inputStatusPort()) return 0xFF;  // nobody answers there
    // One reading of the clock for the whole answer: a real clock moves between two readings.
    const Duration t = machine_.now();
    FrameClock& frames = machine_.frames_;
    if (look_ == Look::FirstSinceKey) {
        // The first look for the retrace since a key ended a wait for one finds the frame
        // ending, and the next look the retrace begun: a wait for the retrace ends at once,
        // also one that first waits for a retrace in progress to end.
        look_ = Look::SecondSinceKey;
        retraceDueAt_ = t + Duration{1};
        frames.startFrameAt(retraceDueAt_);
        lastRetraceBit_ = 0;
        return 0x00;
    }
    if (look_ == Look::SecondSinceKey) {
        look_ = Look::Free;
        // However long the program took between its two looks, the retrace begins at the second.
        if (t >= retraceDueAt_) frames.startFrameAt(t);
    }
    int bit = frames.inRetrace(t) ? 1 : 0;
    if (bit == lastRetraceBit_ && !machine_.profile().busTimed) {
        // The same answer again: wait for the next edge and report the state after it, even
        // when the wake-up came late, so that a poll loop never misses a short retrace.
        machine_.idle(frames.nextRetraceEdge(t), WaitReason::Time);
        bit ^= 1;
    }
    lastRetraceBit_ = bit;
    return bit ? 0x09 : 0x00;  // bit 3 vertical retrace, bit 0 display disabled
}

}  // namespace pc
