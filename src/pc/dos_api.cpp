// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS-style API on the current machine: interrupts, ports, far memory, runtime calls.

#include "pc/api/dos.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace pc {

// The calls here act on the current machine, looked up anew each time, so they keep no state of
// their own. int86 works on a copy of the input registers and stores it last, which lets one block
// serve as both input and output, as dosGetDate and dosGetTime do. A number outside 0-255 hands
// the input registers back unchanged.
int int86(int n, const REGS* in, REGS* out) {
    REGS r = *in;
    // Only a byte fits the INT instruction: anything else reaches no handler.
    if (n >= 0 && n <= 0xFF) machine().interrupt(static_cast<uint8_t>(n), r);
    *out = r;
    return r.x.ax;
}

uint8_t inportb(uint16_t port) {
    return machine().in(port);
}
void outportb(uint16_t port, uint8_t value) {
    machine().out(port, value);
}

uint8_t peekb(uint16_t segment, uint16_t offset) {
    return machine().read8(FarAddress{segment, offset}.linear());
}
uint16_t peek(uint16_t segment, uint16_t offset) {
    return machine().read16({segment, offset});
}
uint32_t peekl(uint16_t segment, uint16_t offset) {
    return machine().read32({segment, offset});
}

void pokeb(uint16_t segment, uint16_t offset, uint8_t value) {
    machine().write8(FarAddress{segment, offset}.linear(), value);
}
void poke(uint16_t segment, uint16_t offset, uint16_t value) {
    // The word goes out as two byte writes, low byte first: 0x1234 puts 0x34 at the offset and
    // 0x12 at the address after it.
    const FarAddress a{segment, offset};
    machine().write8(a.linear(), static_cast<uint8_t>(value));
    machine().write8((a + 1).linear(), static_cast<uint8_t>(value >> 8));
}

void copyToFar(FarAddress destination, const void* source, std::size_t bytes) {
    Machine& m = machine();
    const auto* from = static_cast<const uint8_t*>(source);
    // The address is worked out from the far start for each byte, so FarAddress addition, not a
    // running linear address, decides where a long copy goes.
    for (std::size_t i = 0; i < bytes; ++i)
        m.write8((destination + static_cast<uint32_t>(i)).linear(), from[i]);
}

void copyFromFar(void* destination, FarAddress source, std::size_t bytes) {
    Machine& m = machine();
    auto* to = static_cast<uint8_t*>(destination);
    for (std::size_t i = 0; i < bytes; ++i)
        to[i] = m.read8((source + static_cast<uint32_t>(i)).linear());
}

FarAddress farmalloc(uint32_t bytes) {
    return machine().farHeap().allocate(bytes);
}

void farfree(FarAddress block) {
    machine().farHeap().release(block);
}

FarAddress farCallAddress(void (*)()) {
    // The argument is ignored: every function gets this same address, so it cannot tell two
    // functions apart.
    return {0x0F00, 0x0100};
}

void delay(unsigned milliseconds) {
    Machine& m = machine();
    // The wait is given as a deadline in machine time, not as a length.
    m.idle(m.now() + std::chrono::milliseconds(milliseconds), WaitReason::Time);
}

void sound(unsigned hertz) {
    machine().setTone(hertz);
}
void nosound() {
    machine().setTone(0);
}

uint16_t readFlags16() {
    return machine().cpu().readFlags16();
}
void writeFlags16(uint16_t value) {
    machine().cpu().writeFlags16(value);
}
uint32_t readFlags32() {
    return machine().cpu().readFlags32();
}
void writeFlags32(uint32_t value) {
    machine().cpu().writeFlags32(value);
}

DosDate dosGetDate() {
    REGS r{};
    r.h.ah = 0x2A;
    int86(0x21, &r, &r);
    // DOS function 2Ah returns the year in CX, the month in DH, the day in DL and the weekday in
    // AL.
    return {r.x.cx, r.h.dh, r.h.dl, r.h.al};
}

DosTime dosGetTime() {
    REGS r{};
    r.h.ah = 0x2C;
    int86(0x21, &r, &r);
    // DOS function 2Ch returns hours in CH, minutes in CL, seconds in DH and hundredths in DL.
    return {r.h.ch, r.h.cl, r.h.dh, r.h.dl};
}

void dosExit(int status) {
    // Leaving by an exception unwinds the program's stack, so destructors of its local objects run
    // before the handler takes over; a catch-all in the program would intercept the exit.
    throw ProgramExit(status);
}

}  // namespace pc
