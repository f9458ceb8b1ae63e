// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/vga_dac_ports.h"

namespace pc {
namespace {

uint8_t component(const Rgb6& entry, int which) {
    return which == 0 ? entry.red : which == 1 ? entry.green : entry.blue;
}

}  // namespace

// The bus keeps a reference to this object, so it must outlive the bus.
void VgaDacPorts::attach(PortBus& bus) {
    for (uint16_t port : {kMask, kReadIndex, kWriteIndex, kData}) bus.attach(port, *this);
}

uint8_t VgaDacPorts::in(uint16_t port) {
    switch (port) {
        case kMask:
            return vga_.dacMask;
        // Reading this port gives back not the index but the mode last chosen: 3 after a read
        // index was set, 0 after a write index.
        case kReadIndex:
            return state_;
        case kWriteIndex:
            return writeIndex_;
        case kData: {
            // Three reads step through red, green and blue of one entry, then move on, so a whole
            // palette can be read after setting the index once.
            const uint8_t value = component(vga_.dac[readIndex_], readComponent_ % 3);
            if (++readComponent_ >= 3) {
                readComponent_ = 0;
                ++readIndex_;  // wraps from 255 to 0
            }
            return value;
        }
        default:
            return 0xFF;
    }
}

void VgaDacPorts::out(uint16_t port, uint8_t value) {
    switch (port) {
        case kMask:
            // The mask takes part in every colour lookup, so shown colours can change though no
            // entry did.
            vga_.dacMask = value;
            colourChanged_();
            break;
        // Reading has its own index and component count, so it leaves a half-written entry alone.
        case kReadIndex:
            readIndex_ = value;
            readComponent_ = 0;
            state_ = 3;
            break;
        case kWriteIndex:
            writeIndex_ = value;
            // Drops a half-written triple: the next data byte is red again, and all three latch
            // fields are refilled before they are stored.
            writeComponent_ = 0;
            state_ = 0;
            break;
        case kData: {
            // Components have 6 bits; the top two are dropped, so 0xFF is stored as 0x3F and 0x40
            // as 0.
            const uint8_t six = value & 0x3F;
            switch (writeComponent_ % 3) {
                case 0:
                    writeLatch_.red = six;
                    break;
                case 1:
                    writeLatch_.green = six;
                    break;
                default:
                    writeLatch_.blue = six;
                    break;
            }
            if (++writeComponent_ >= 3) {
                // The entry changes only once all three components are in.
                vga_.dac[writeIndex_] = writeLatch_;
                writeComponent_ = 0;
                ++writeIndex_;
                colourChanged_();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace pc
