// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The DAC's port interface: 0x3C6 the mask, 0x3C7 read index (and, read, the DAC state), 0x3C8
// write index, 0x3C9 data. Data goes red, green, blue, 6 bits each, then the index moves on
// (wrapping at 256); the table itself is the adapter's (Vga::dac). The video BIOS's DAC calls
// come this way too, as a PC's BIOS works the DAC through these ports.

#include <cstdint>
#include <functional>
#include <utility>

#include "pc/machine_inside.h"
#include "pc/port_bus.h"
#include "pc/vga.h"

namespace pc {

class VgaDacPorts final : public PortDevice {
  public:
    static constexpr uint16_t kMask = 0x3C6;
    static constexpr uint16_t kReadIndex = 0x3C7;
    static constexpr uint16_t kWriteIndex = 0x3C8;
    static constexpr uint16_t kData = 0x3C9;

    // `colourChanged` runs each time a written entry is complete, and when the mask is written.
    VgaDacPorts(Vga& vga, std::function<void()> colourChanged)
        : vga_(vga), colourChanged_(std::move(colourChanged)) {}

    void attach(PortBus& bus);
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;

  private:
    Vga& vga_;
    std::function<void()> colourChanged_;
    // 0x3C7 sets readIndex, 0x3C8 sets writeIndex; each resets its component counter.
    uint8_t readIndex_ = 0, readComponent_ = 0;
    uint8_t writeIndex_ = 0, writeComponent_ = 0;
    Rgb6 writeLatch_{};
    uint8_t state_ = 0;  // what 0x3C7 reads: 0 after a write index was set, 3 after a read index
};

}  // namespace pc
