#include "pc/input_status_port.h"

#include "pc/machine.h"

namespace pc {

uint8_t InputStatusPort::in(uint16_t port) {
    if (port != machine_.vga().inputStatusPort()) return 0xFF;  // nobody answers there
    int bit = machine_.inVerticalRetrace() ? 1 : 0;
    if (bit == lastRetraceBit_) {
        // The same answer again: wait for the next edge and report the state after it, even
        // when the wake-up came late, so that a poll loop never misses a short retrace.
        machine_.idle(machine_.nextRetraceEdge(), WaitReason::Time);
        bit ^= 1;
    }
    lastRetraceBit_ = bit;
    return bit ? 0x09 : 0x00;  // bit 3 vertical retrace, bit 0 display disabled
}

}  // namespace pc
