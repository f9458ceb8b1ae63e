// SPDX-License-Identifier: GPL-2.0-or-later
// DOS file calls through INT 21h.

#include "dos/dos_calls.h"

#include "pc/api/dos.h"

namespace dos {
namespace {

// Makes DOS file calls through call(), which loads the registers for INT 21h; the wrappers turn a
// set carry flag into -1 or false. Names and buffers go as 16-bit offsets. The last error code
// stays in one shared variable that a later success does not clear.
int failure = 0;

uint16_t near(const void* p) {
    return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

// DS and ES stay 0, which int86 replaces with the program's own segment; the offsets from near()
// rely on that.
pc::REGS call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t di = 0) {
    pc::REGS r{};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    r.x.di = di;
    pc::int86(0x21, &r, &r);
    if (r.x.cflag) failure = r.x.ax;
    return r;
}

}  // namespace

int lastError() {
    return failure;
}

int createFile(const char* name, bool mustBeNew) {
    // 5Bh fails when the name exists; 3Ch creates or truncates. Attributes 0: a plain file.
    const pc::REGS r = call(mustBeNew ? 0x5B00 : 0x3C00, 0, 0, near(name));
    return r.x.cflag ? -1 : r.x.ax;
}

int openForReading(const char* name) {
    const pc::REGS r = call(0x3D00, 0, 0, near(name));
    return r.x.cflag ? -1 : r.x.ax;
}

bool writeFile(int handle, const void* bytes, size_t count) {
    const pc::REGS r =
        call(0x4000, static_cast<uint16_t>(handle), static_cast<uint16_t>(count), near(bytes));
    // A short write sets no carry, so lastError() does not change for it.
    return !r.x.cflag && r.x.ax == count;  // fewer bytes written: the disk is full
}

int readFile(int handle, void* bytes, size_t count) {
    const pc::REGS r =
        call(0x3F00, static_cast<uint16_t>(handle), static_cast<uint16_t>(count), near(bytes));
    return r.x.cflag ? -1 : r.x.ax;
}

long fileSize(int handle) {
    const pc::REGS end = call(0x4202, static_cast<uint16_t>(handle));  // move to the end + 0
    if (end.x.cflag) return -1;
    // Back to the start for the reader. The size comes in DX:AX: 1 and 0x0200 give 65536 + 512 =
    // 66048.
    if (call(0x4200, static_cast<uint16_t>(handle)).x.cflag) return -1;
    return static_cast<long>(static_cast<uint32_t>(end.x.dx) << 16 | end.x.ax);
}

bool commitFile(int handle) {
    return !call(0x6800, static_cast<uint16_t>(handle)).x.cflag;
}

bool isDevice(int handle) {
    const pc::REGS r = call(0x4400, static_cast<uint16_t>(handle));
    return !r.x.cflag && (r.x.dx & 0x80);
}

bool closeFile(int handle) {
    return !call(0x3E00, static_cast<uint16_t>(handle)).x.cflag;
}

bool deleteFile(const char* name) {
    return !call(0x4100, 0, 0, near(name)).x.cflag;
}

bool renameFile(const char* from, const char* to) {
    return !call(0x5600, 0, 0, near(from), near(to)).x.cflag;  // DS:DX to ES:DI
}

int fileAttributes(const char* name) {
    const pc::REGS r = call(0x4300, 0, 0, near(name));
    // A plain file can have attributes 0, so callers must test for a negative result, not for
    // zero.
    return r.x.cflag ? -1 : r.x.cx;
}

void writeStandardError(const char* text) {
    // The result is dropped, and the text goes out as it is, with no line end added.
    writeFile(2, text, __builtin_strlen(text));
}

}  // namespace dos
