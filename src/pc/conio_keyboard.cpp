// SPDX-License-Identifier: GPL-2.0-or-later
// Keys without echo: the key test and the key read of the console library.

#include <chrono>

#include "pc/api/conio.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr Duration kKeyReadHeartbeat = std::chrono::seconds(1);

bool keyWaiting(Machine& machine) {
    return machine.console().pendingScanCode >= 0 || machine.keyboard().count() > 0;
}

}  // namespace

int kbhit() {
    Machine& machine = pc::machine();
    if (keyWaiting(machine)) return 1;
    // Nothing can change before the next timer tick or a key: wait for whichever comes first.
    machine.idle(machine.nextTick(), WaitReason::KeyPoll);
    return keyWaiting(machine) ? 1 : 0;
}

int getch() {
    Machine& machine = pc::machine();
    ConsoleState& console = machine.console();
    if (console.pendingScanCode >= 0) {
        const int scanCode = console.pendingScanCode;
        console.pendingScanCode = -1;
        return scanCode;
    }
    while (machine.keyboard().count() == 0)
        machine.idle(machine.now() + kKeyReadHeartbeat, WaitReason::KeyRead);
    const uint16_t key = *machine.keyboard().pop();
    const auto character = static_cast<uint8_t>(key & 0xFF);
    const auto scanCode = static_cast<uint8_t>(key >> 8);
    // Extended keys, also those of the enhanced keyboard's grey block (0xE0), come as 0 and
    // then the scan code. 0xE0 with no scan code is the character typed with Alt and the keypad.
    if (character == 0 || (character == 0xE0 && scanCode != 0)) {
        console.pendingScanCode = scanCode;
        return 0;
    }
    return character;
}

}  // namespace pc
