// SPDX-License-Identifier: GPL-2.0-or-later
// The .COM's main: the Ctrl-Break and critical-error handlers, the test mode's switches from the
// command tail, then the program.

#include "app/program.h"
#include "dos/runtime.h"
#include "dos/test_mode.h"
#include "pc/api/dos.h"

extern "C" {
void kvxIgnoreBreak();
void kvxFailCriticalError();
}

namespace {

// DOS puts the old vectors back from the program segment prefix when the program ends.
void setVector(uint8_t number, void (*handler)()) {
    pc::REGS r{};
    r.h.ah = 0x25;
    r.h.al = number;
    r.x.dx = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handler));
    pc::int86(0x21, &r, &r);
}

}  // namespace

extern "C" int kvxDosMain() {
    dos::paintStack();
    // DOS gave a .COM all its memory: keep the one segment, so that farmalloc can have the rest.
    pc::REGS r{};
    r.h.ah = 0x4A;
    r.x.bx = 0x1000;
    pc::int86(0x21, &r, &r);
    setVector(0x23, kvxIgnoreBreak);
    setVector(0x24, kvxFailCriticalError);
    // The command tail: its length at 80h of the program segment prefix, its text after it.
    char tail[128];
    const uint16_t psp = dos::programSegment();
    const int length = pc::peekb(psp, 0x80) < 127 ? pc::peekb(psp, 0x80) : 127;
    pc::copyFromFar(tail, {psp, 0x81}, static_cast<std::size_t>(length));
    if (!dos::startTestMode(tail, length)) return 2;
    runProgram();
    return 0;
}
