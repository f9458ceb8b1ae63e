// SPDX-License-Identifier: GPL-2.0-or-later
// Interrupt 0x10, AH = 0x10: attribute palette registers, blink or bright background, the DAC
// (through its ports, as a PC's BIOS does); and AH = 0x0B BH = 0, the border colour.

#include "pc/int10_functions.h"
#include "pc/machine.h"
#include "pc/vga_dac_ports.h"

namespace pc {
namespace {

constexpr uint8_t kOverscanIndex = 0x11;  // the attribute controller's overscan register

FarAddress esDx(const REGS& r) {
    return {r.x.es, r.x.dx};
}

uint8_t readByte(Machine& machine, FarAddress table, uint32_t index) {
    return machine.read8((table + index).linear());
}

void setAttributeRegister(Vga& vga, uint8_t index, uint8_t value) {
    if (index < 16) {
        vga.palette[index] = value & 0x3F;
    } else if (index == kOverscanIndex) {
        vga.overscan = value;
    }
}

uint8_t readAttributeRegister(const Vga& vga, uint8_t index) {
    if (index < 16) return vga.palette[index];
    if (index == kOverscanIndex) return vga.overscan;
    return 0;
}

uint8_t sixBits(uint8_t v) {
    return v & 0x3F;
}

// `count` entries from `first` on, red, green and blue from `next`; the index wraps at 256 as
// the port's does.
template <typename Next>
void writeDac(Machine& machine, uint8_t first, uint32_t count, Next next) {
    machine.biosOut(VgaDacPorts::kWriteIndex, first);
    for (uint32_t i = 0; i < 3 * count; ++i) machine.biosOut(VgaDacPorts::kData, next(i));
}

// `count` entries from `first` on, each component given to `take` in turn.
template <typename Take>
void readDac(Machine& machine, uint8_t first, uint32_t count, Take take) {
    machine.biosOut(VgaDacPorts::kReadIndex, first);
    for (uint32_t i = 0; i < 3 * count; ++i) take(i, machine.biosIn(VgaDacPorts::kData));
}

// Grey of the same brightness: 30% red, 59% green, 11% blue, rounded.
uint8_t greyOf(Rgb6 c) {
    return static_cast<uint8_t>((30 * c.red + 59 * c.green + 11 * c.blue + 50) / 100);
}

}  // namespace

void int10Palette(Machine& machine, REGS& r) {
    Vga& vga = machine.vga();
    bool changed = true;
    switch (r.h.al) {
        case 0x00:
            setAttributeRegister(vga, r.h.bl, r.h.bh);
            break;
        case 0x01:
            vga.overscan = r.h.bh;
            break;
        case 0x02:  // 16 palette registers, then the overscan
            for (uint32_t i = 0; i < 16; ++i)
                vga.palette[i] = sixBits(readByte(machine, esDx(r), i));
            vga.overscan = readByte(machine, esDx(r), 16);
            break;
        case 0x03:
            if (r.h.bl > 1) return;
            vga.blinkEnabled = r.h.bl == 1;
            break;
        case 0x07:
            r.h.bh = readAttributeRegister(vga, r.h.bl);
            changed = false;
            break;
        case 0x08:
            r.h.bh = vga.overscan;
            changed = false;
            break;
        case 0x09:
            for (uint32_t i = 0; i < 16; ++i)
                machine.write8((esDx(r) + i).linear(), vga.palette[i]);
            machine.write8((esDx(r) + 16).linear(), vga.overscan);
            changed = false;
            break;
        case 0x10: {
            const uint8_t rgb[3] = {r.h.dh, r.h.ch, r.h.cl};
            writeDac(machine, r.h.bl, 1, [&](uint32_t i) { return rgb[i]; });
            break;
        }
        case 0x12:  // CX registers from BX on, three bytes each
            writeDac(machine, r.h.bl, r.x.cx,
                     [&](uint32_t i) { return readByte(machine, esDx(r), i); });
            break;
        case 0x15: {
            uint8_t rgb[3];
            readDac(machine, r.h.bl, 1, [&](uint32_t i, uint8_t v) { rgb[i] = v; });
            r.h.dh = rgb[0];
            r.h.ch = rgb[1];
            r.h.cl = rgb[2];
            changed = false;
            break;
        }
        case 0x17:
            readDac(machine, r.h.bl, r.x.cx,
                    [&](uint32_t i, uint8_t v) { machine.write8((esDx(r) + i).linear(), v); });
            changed = false;
            break;
        case 0x18:
            machine.biosOut(VgaDacPorts::kMask, r.h.bl);
            break;
        case 0x19:
            r.h.bl = machine.biosIn(VgaDacPorts::kMask);
            changed = false;
            break;
        case 0x1B:
            for (uint32_t i = 0; i < r.x.cx; ++i) {
                const auto index = static_cast<uint8_t>(r.x.bx + i);
                uint8_t rgb[3];
                readDac(machine, index, 1, [&](uint32_t c, uint8_t v) { rgb[c] = v; });
                const uint8_t grey = greyOf({rgb[0], rgb[1], rgb[2]});
                writeDac(machine, index, 1, [&](uint32_t) { return grey; });
            }
            break;
        default:
            return;  // not a palette function: registers unchanged
    }
    if (changed) machine.markScreenChanged();
}

void int10Border(Machine& machine, REGS& r) {
    if (r.h.bh != 0) return;  // BH = 1 chooses a CGA graphics palette: no text-mode effect
    // The intensity bit goes to bit 4, as the colour adapter's border colour did.
    machine.vga().overscan = static_cast<uint8_t>((r.h.bl & 0x07) | ((r.h.bl & 0x08) << 1));
    machine.markScreenChanged();
}

}  // namespace pc
