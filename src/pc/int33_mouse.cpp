// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse driver (int 0x33). No pointing device moves the pointer in a run, so the driver
// keeps its counters, ranges and handler and reports the position it was last given.

#include <algorithm>
#include <utility>

#include "pc/interrupt_services.h"
#include "pc/machine.h"

namespace pc {
namespace {

void clampPosition(MouseDevice& m) {
    m.x = std::clamp(m.x, m.xMin, m.xMax);
    m.y = std::clamp(m.y, m.yMin, m.yMax);
}

void reset(MouseDevice& m, REGS& r) {
    m.xMin = 0;
    m.xMax = 639;
    m.yMin = 0;
    m.yMax = 199;
    m.x = 320;  // the centre of the screen
    m.y = 100;
    m.pointerLevel = -1;
    m.exclusionActive = false;
    m.handlerMask = 0;
    m.handler = {};
    r.x.ax = 0xFFFF;
    r.x.bx = 2;  // two buttons
}

void setRange(uint16_t a, uint16_t b, uint16_t& low, uint16_t& high) {
    low = std::min(a, b);
    high = std::max(a, b);
}

}  // namespace

void mouseDriver(Machine& machine, REGS& r) {
    MouseDevice& m = machine.mouse();
    if (!m.installed) return;  // no driver: the call comes back unchanged
    switch (r.x.ax) {
        case 0x00:
            reset(m, r);
            break;
        case 0x01:
            m.exclusionActive = false;
            if (m.pointerLevel < 0) ++m.pointerLevel;
            break;
        case 0x02:
            // The counter has a floor, so endless hides cannot overflow it.
            if (m.pointerLevel > -32768) --m.pointerLevel;
            break;
        case 0x03:
            r.x.bx = m.buttons & 7;
            r.x.cx = m.x;
            r.x.dx = m.y;
            break;
        case 0x04:
            m.x = r.x.cx;
            m.y = r.x.dx;
            clampPosition(m);
            break;
        case 0x07:
            setRange(r.x.cx, r.x.dx, m.xMin, m.xMax);
            clampPosition(m);
            break;
        case 0x08:
            setRange(r.x.cx, r.x.dx, m.yMin, m.yMax);
            clampPosition(m);
            break;
        case 0x0C:
            m.handlerMask = r.x.cx;
            m.handler = {r.x.es, r.x.dx};
            break;
        case 0x10:
            m.exclusionActive = true;
            m.exclusionLeft = std::min(r.x.cx, r.x.si);
            m.exclusionRight = std::max(r.x.cx, r.x.si);
            m.exclusionTop = std::min(r.x.dx, r.x.di);
            m.exclusionBottom = std::max(r.x.dx, r.x.di);
            break;
        case 0x14: {
            const uint16_t oldMask = std::exchange(m.handlerMask, r.x.cx);
            const FarAddress oldHandler = std::exchange(m.handler, FarAddress{r.x.es, r.x.dx});
            r.x.cx = oldMask;
            r.x.es = oldHandler.segment;
            r.x.dx = oldHandler.offset;
            break;
        }
        case 0x20:
            break;  // enable: the driver is always enabled; AX comes back as asked
        default:
            break;
    }
}

}  // namespace pc
