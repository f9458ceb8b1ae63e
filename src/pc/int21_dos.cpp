// SPDX-License-Identifier: GPL-2.0-or-later
// DOS services (int 0x21) that the program and its runtime use.

#include "pc/calendar.h"
#include "pc/interrupt_services.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace pc {
namespace {

// DESQview answers an invalid set-date call carrying these words.
constexpr uint16_t kDesqviewCx = 0x4445;  // "DE"
constexpr uint16_t kDesqviewDx = 0x5351;  // "SQ"

// The DESQview probe has to be tested first: its CX of 0x4445 is 17477 as a year, which
// Machine::setDate() refuses, so a profile without DESQview answers the same call with AL = 0xFF.
void setDate(Machine& machine, REGS& r) {
    const auto& desqview = machine.profile().desqview;
    if (desqview && r.x.cx == kDesqviewCx && r.x.dx == kDesqviewDx) {
        r.h.al = 0;
        r.h.bh = desqview->major;
        r.h.bl = desqview->minor;
        return;
    }
    r.h.al = machine.setDate(r.x.cx, r.h.dh, r.h.dl) ? 0x00 : 0xFF;
}

void getDate(Machine& machine, REGS& r) {
    const LocalDateTime t = machine.localTime();
    r.x.cx = static_cast<uint16_t>(t.year);
    r.h.dh = static_cast<uint8_t>(t.month);
    r.h.dl = static_cast<uint8_t>(t.day);
    r.h.al = static_cast<uint8_t>(dayOfWeek(dayNumber(t.year, t.month, t.day)));
}

// Reads the clock separately from getDate(), so a program that calls both around midnight can pair
// the old date with the new time.
void getTime(Machine& machine, REGS& r) {
    const LocalDateTime t = machine.localTime();
    r.h.ch = static_cast<uint8_t>(t.hour);
    r.h.cl = static_cast<uint8_t>(t.minute);
    r.h.dh = static_cast<uint8_t>(t.second);
    r.h.dl = static_cast<uint8_t>(t.hundredths);
}

}  // namespace

void dosServices(Machine& machine, REGS& r) {
    switch (r.h.ah) {
        case 0x2A:
            getDate(machine, r);
            break;
        case 0x2B:
            setDate(machine, r);
            break;
        case 0x2C:
            getTime(machine, r);
            break;
        case 0x30:
            r.h.al = machine.profile().dos.major;
            r.h.ah = machine.profile().dos.minor;
            break;
        case 0x4C:
            // The exception leaves through Machine::interrupt(), so neither the carry flag below
            // nor the interrupt record is reached.
            throw ProgramExit(r.h.al);
        default:
            r.x.cflag = 1;  // a function this DOS does not have
            return;
    }
    // Shared by each handled function that returns, so a refused date also comes back with carry
    // clear and shows only in AL.
    r.x.cflag = 0;
}

}  // namespace pc
