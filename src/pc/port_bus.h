// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The I/O ports as a bus: each device registers the ports it answers, and a read or write goes
// to whoever holds the port. A port nobody holds reads 0xFF (the ISA bus floats high) and
// ignores writes.

#include <cstdint>
#include <vector>

#include "pc/machine_inside.h"

namespace pc {

class PortDevice {
  public:
    virtual ~PortDevice() = default;
    virtual uint8_t in(uint16_t port) = 0;
    virtual void out(uint16_t port, uint8_t value) = 0;
};

class PortBus {
  public:
    // `device` answers `port` from now on; it must outlive the bus. The first to register a
    // port keeps it.
    void attach(uint16_t port, PortDevice& device);
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);

  private:
    struct Holder {
        uint16_t port;
        PortDevice* device;
    };
    PortDevice* holderOf(uint16_t port) const;

    std::vector<Holder> holders_;  // a handful: searched in order
};

}  // namespace pc
