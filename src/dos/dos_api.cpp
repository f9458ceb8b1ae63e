// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS-style API on a real PC: the interrupt, ports, far memory through a segment register,
// the flags register, the speaker, the delay, standard output and the exit.

#include "dos/runtime.h"
#include "dos/steady_read.h"
#include "pc/api/dos.h"

extern "C" {
void kvxMouseThunk();
extern uint32_t kvxMouseRoutine;
alignas(4) char kvxMouseStack[768];
extern const char kvxMouseStackTop[];
}
asm(".globl kvxMouseStackTop\n.set kvxMouseStackTop, kvxMouseStack + 768");

namespace dos {
void (*dacWriteIndexWatch)(uint8_t index) = nullptr;

uint16_t programSegment() {
    uint16_t segment;
    asm volatile("movw %%ds, %0" : "=r"(segment));
    return segment;
}

uint32_t biosTicks() {
    return pc::peekl(0x40, 0x6C);
}

uint32_t ticksBetween(uint32_t earlier, uint32_t later) {
    constexpr uint32_t kTicksPerDay = 0x1800B0;
    return later >= earlier ? later - earlier : later + kTicksPerDay - earlier;
}
}  // namespace dos

namespace pc {

int int86(int n, const REGS* in, REGS* out) {
    REGS r = *in;
    // A segment left 0 is the program's own, as the DOS library's int86 leaves DS and ES.
    if (r.x.ds == 0) r.x.ds = dos::programSegment();
    if (r.x.es == 0) r.x.es = dos::programSegment();
    if (n >= 0 && n <= 0xFF) {
        kvxInterrupt(static_cast<uint32_t>(n), &r);
        // A mode set or a text font load sets the rows anew, and with them the console window.
        const bool textFontSetsRows = in->h.ah == 0x11 && (in->h.al == 0x10 || in->h.al == 0x11 ||
                                                           in->h.al == 0x12 || in->h.al == 0x14);
        if (n == 0x10 && (in->h.ah == 0x00 || textFontSetsRows)) dos::consoleGeometryReset();
    }
    *out = r;
    return r.x.ax;
}

uint8_t inportb(uint16_t port) {
    uint8_t value;
    asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

namespace {
// The write alone, for the runtime's own ports (the speaker's), which nobody watches.
inline void portOut(uint16_t port, uint8_t value) {
    asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}
}  // namespace

void outportb(uint16_t port, uint8_t value) {
    if (port == 0x3C8 && dos::dacWriteIndexWatch) dos::dacWriteIndexWatch(value);
    portOut(port, value);
}

// FS carries the segment; the offset is zero-extended, so it stays inside the 64 KB limit.
uint8_t peekb(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(static_cast<uint32_t>(offset))
                 : "memory");
    return value;
}

void pokeb(uint16_t segment, uint16_t offset, uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)"
                 :
                 : "r"(segment), "r"(static_cast<uint32_t>(offset)), "q"(value)
                 : "memory");
}

// Byte by byte, so a word at offset 0xFFFF wraps inside the segment as on the emulated PC.
uint16_t peek(uint16_t segment, uint16_t offset) {
    return static_cast<uint16_t>(peekb(segment, offset) |
                                 peekb(segment, static_cast<uint16_t>(offset + 1)) << 8);
}
// Read until steady: the BIOS tick count is a long the timer interrupt moves on between bytes.
uint32_t peekl(uint16_t segment, uint16_t offset) {
    return dos::readSteadyLong(
        [=](int i) { return peekb(segment, static_cast<uint16_t>(offset + i)); });
}
void poke(uint16_t segment, uint16_t offset, uint16_t value) {
    pokeb(segment, offset, static_cast<uint8_t>(value));
    pokeb(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

void copyToFar(FarAddress destination, const void* source, std::size_t bytes) {
    const auto* from = static_cast<const uint8_t*>(source);
    for (std::size_t i = 0; i < bytes; ++i) pokeb(destination + static_cast<uint32_t>(i), from[i]);
}

void copyFromFar(void* destination, FarAddress source, std::size_t bytes) {
    auto* to = static_cast<uint8_t*>(destination);
    for (std::size_t i = 0; i < bytes; ++i) to[i] = peekb(source + static_cast<uint32_t>(i));
}

// Far blocks are DOS memory blocks above the program's segment, as the far heap of the DOS
// compilers' small models: the 64 KB of the .COM keep the code, the near heap and the stack.
FarAddress farmalloc(uint32_t bytes) {
    if (bytes == 0 || bytes > 0x10000) return {};
    REGS r{};
    r.h.ah = 0x48;
    r.x.bx = static_cast<uint16_t>((bytes + 15) / 16);
    int86(0x21, &r, &r);
    if (r.x.cflag) return {};
    const FarAddress block{r.x.ax, 0};
    for (uint32_t i = 0; i < bytes; ++i) pokeb(block + i, 0);  // zeroed, as on the emulated PC
    return block;
}

void farfree(FarAddress block) {
    if (block.isNull() || block.offset != 0) return;
    REGS r{};
    r.h.ah = 0x49;
    r.x.es = block.segment;
    int86(0x21, &r, &r);
}

FarAddress farCallAddress(void (*routine)()) {
    kvxMouseRoutine = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(routine));
    return {dos::programSegment(),
            static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&kvxMouseThunk))};
}

// The BIOS wait (INT 15h AH = 86h) where it is offered, else the timer tick count.
void delay(unsigned milliseconds) {
    if (milliseconds == 0) return;
    const uint32_t microseconds = milliseconds * 1000u;
    REGS r{};
    r.h.ah = 0x86;
    r.x.cx = static_cast<uint16_t>(microseconds >> 16);
    r.x.dx = static_cast<uint16_t>(microseconds);
    int86(0x15, &r, &r);
    if (!r.x.cflag) return;
    const uint32_t ticks = (milliseconds * 182u + 9999u) / 10000u;  // 18.2 ticks a second
    uint32_t last = dos::biosTicks(), waited = 0;
    while (waited < ticks) {
        const uint32_t now = dos::biosTicks();
        if (now != last) ++waited, last = now;
    }
}

// The timer's channel 2 as a square wave, gated to the speaker through port 0x61.
void sound(unsigned hertz) {
    if (hertz == 0) return nosound();  // no tone, as on the emulated PC
    if (hertz < 19) hertz = 19;        // the divisor must fit 16 bits
    const uint32_t divisor = 1193182u / hertz;
    portOut(0x43, 0xB6);
    portOut(0x42, static_cast<uint8_t>(divisor));
    portOut(0x42, static_cast<uint8_t>(divisor >> 8));
    portOut(0x61, inportb(0x61) | 3);
}

void nosound() {
    portOut(0x61, inportb(0x61) & ~3);
}

uint16_t readFlags16() {
    uint16_t value;
    asm volatile("pushfw\n\tpopw %0" : "=r"(value));
    return value;
}
void writeFlags16(uint16_t value) {
    asm volatile("pushw %0\n\tpopfw" : : "r"(value) : "cc");
}
uint32_t readFlags32() {
    uint32_t value;
    asm volatile("pushfl\n\tpopl %0" : "=r"(value));
    return value;
}
void writeFlags32(uint32_t value) {
    asm volatile("pushl %0\n\tpopfl" : : "r"(value) : "cc");
}

// Standard output, handle 1, which the console device shows as the BIOS teletype does.
void dosPuts(const char* text) {
    auto write = [](const char* bytes, std::size_t count) {
        REGS r{};
        r.h.ah = 0x40;
        r.x.bx = 1;
        r.x.cx = static_cast<uint16_t>(count);
        r.x.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(bytes));
        int86(0x21, &r, &r);
    };
    if (text) write(text, __builtin_strlen(text));
    write("\r\n", 2);
}

void dosExit(int status) {
    kvxDosExit(status);
}

}  // namespace pc
