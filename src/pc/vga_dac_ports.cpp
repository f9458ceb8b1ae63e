// The DAC's port interface: 0x3C7 read index and state, 0x3C8 write index, 0x3C9 data.

#include "pc/machine.h"

namespace pc {
namespace {

uint8_t component(const Rgb6& entry, int which) {
    return which == 0 ? entry.red : which == 1 ? entry.green : entry.blue;
}

}  // namespace

uint8_t Machine::readDac(uint16_t port) {
    Vga& v = vga_;
    switch (port) {
        case 0x3C7:
            return v.dacState;
        case 0x3C8:
            return v.dacWriteIndex;
        case 0x3C9: {
            const uint8_t value = component(v.dac[v.dacReadIndex], v.dacReadComponent % 3);
            if (++v.dacReadComponent >= 3) {
                v.dacReadComponent = 0;
                ++v.dacReadIndex;  // wraps from 255 to 0
            }
            return value;
        }
        default:
            return 0xFF;
    }
}

void Machine::writeDac(uint16_t port, uint8_t value) {
    Vga& v = vga_;
    switch (port) {
        case 0x3C7:
            v.dacReadIndex = value;
            v.dacReadComponent = 0;
            v.dacState = 3;
            break;
        case 0x3C8:
            v.dacWriteIndex = value;
            v.dacWriteComponent = 0;
            v.dacState = 0;
            break;
        case 0x3C9: {
            const uint8_t six = value & 0x3F;
            switch (v.dacWriteComponent % 3) {
                case 0:
                    v.dacWriteLatch.red = six;
                    break;
                case 1:
                    v.dacWriteLatch.green = six;
                    break;
                default:
                    v.dacWriteLatch.blue = six;
                    break;
            }
            if (++v.dacWriteComponent >= 3) {
                // The entry changes only once all three components are in.
                v.dac[v.dacWriteIndex] = v.dacWriteLatch;
                v.dacWriteComponent = 0;
                ++v.dacWriteIndex;
                markScreenChanged();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace pc
