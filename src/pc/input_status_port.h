// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Input status register 1 (port 0x3DA, 0x3BA in monochrome mode 7): bit 3 is set during the
// vertical retrace, bit 0 while the display is blanked. Its state follows from the machine's
// frame clock; a read that would repeat the last answer is a polling point and waits for the
// next edge (not on a bus-timed machine, where every read just takes the bus's time).

#include <cstdint>

#include "pc/clock.h"
#include "pc/machine_inside.h"
#include "pc/port_bus.h"

namespace pc {

class Machine;

class InputStatusPort final : public PortDevice {
  public:
    static constexpr uint16_t kColourPort = 0x3DA, kMonochromePort = 0x3BA;

    explicit InputStatusPort(Machine& machine) : machine_(machine) {}

    // Both addresses: the register answers at the one the current mode uses (Vga), and the
    // other reads as an empty bus.
    void attach(PortBus& bus) {
        bus.attach(kColourPort, *this);
        bus.attach(kMonochromePort, *this);
    }
    uint8_t in(uint16_t port) override;
    void out(uint16_t, uint8_t) override {}  // the feature control register: nothing here

    // A key ended an idle wait for one and a frame began: the next two reads find the frame
    // ending and the retrace beginning.
    void keyEndedWait() { look_ = Look::FirstSinceKey; }

  private:
    Machine& machine_;
    int lastRetraceBit_ = -1;  // the answer last given, for the repeated-read wait
    enum class Look : uint8_t { Free, FirstSinceKey, SecondSinceKey };
    Look look_ = Look::Free;
    Duration retraceDueAt_{};
};

}  // namespace pc
