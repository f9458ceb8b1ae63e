// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard BIOS (int 0x16): read, test and shift flags, on the buffer in the data area.

#include "pc/interrupt_services.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr Duration kReadHeartbeat = std::chrono::milliseconds(55);

}  // namespace

void keyboardBios(Machine& machine, REGS& r) {
    Keyboard& keyboard = machine.keyboard();
    switch (r.h.ah) {
        case 0x00:
        case 0x10:
            while (!keyboard.peek())
                machine.idle(machine.now() + kReadHeartbeat, WaitReason::KeyRead);
            r.x.ax = *keyboard.pop();
            break;
        case 0x01:
        case 0x11:
            if (!keyboard.peek()) machine.idle(machine.nextTick(), WaitReason::KeyPoll);
            if (auto key = keyboard.peek()) {
                r.x.ax = *key;
                r.x.flags &= ~0x40;  // ZF clear: a key is waiting
            } else {
                r.x.flags |= 0x40;
            }
            break;
        case 0x02:
        case 0x12:
            r.h.al = keyboard.flags();
            break;
        default:
            break;
    }
}

}  // namespace pc
