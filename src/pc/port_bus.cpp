// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/port_bus.h"

namespace pc {

// Keeps one list of port holders that in and out search on each access; attach ignores a port that
// is already held, so the order of attach calls decides who answers.
void PortBus::attach(uint16_t port, PortDevice& device) {
    if (holderOf(port) == nullptr) holders_.push_back({port, &device});
}

PortDevice* PortBus::holderOf(uint16_t port) const {
    for (const Holder& holder : holders_) {
        if (holder.port == port) return holder.device;
    }
    return nullptr;
}

uint8_t PortBus::in(uint16_t port) {
    PortDevice* device = holderOf(port);
    return device ? device->in(port) : 0xFF;
}

void PortBus::out(uint16_t port, uint8_t value) {
    if (PortDevice* device = holderOf(port)) device->out(port, value);
}

}  // namespace pc
