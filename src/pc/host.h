// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a host implements for the machine: the terminal, headless, window and page hosts (all
// through host::HostLoop, src/host/common) and a test's own. The machine calls it; it never
// calls into the program.

#include "pc/clock.h"
#include "pc/machine_inside.h"

namespace pc {

class Machine;

enum class WaitReason {
    Time,     // the answer changes only with time (retrace edge, tick, delay): wake at the deadline
    KeyPoll,  // kbhit found no key: wake at the deadline or when a key arrives
    KeyRead,  // getch blocks on an empty buffer: wake when a key arrives (deadline is a heartbeat)
};

class Host {
  public:
    virtual ~Host() = default;

    // At the start of a vertical retrace after the screen changed (text memory, DAC, palette,
    // font, cursor, mode): show the machine's screen.
    virtual void present(Machine& machine) = 0;

    // Wait until the machine's clock reaches `deadline`, or return earlier once input has been
    // delivered (Keyboard::push). A host on the virtual clock advances the clock itself.
    // Throwing a RunStopped exception from here ends the run (Ctrl-C, a signal).
    virtual void wait(Machine& machine, Duration deadline, WaitReason why) = 0;

    // False once no more input can ever arrive (a key script that has run out).
    virtual bool moreInputPossible() const = 0;

    // The PC speaker: a frequency in Hz, 0 for silence.
    virtual void tone(unsigned hz) = 0;
};

}  // namespace pc
