// SPDX-License-Identifier: GPL-2.0-or-later
// DOS standard output on the screen: the BIOS teletype at the BIOS cursor.

#include "pc/api/dos.h"
#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

constexpr int kTabStop = 8;

void putStandardOutput(Machine& machine, uint8_t c) {
    if (c == '\t') {  // the console device expands tabs to the next multiple of eight
        do {
            teletype(machine, ' ');
        } while (cursorPosition(machine).column % kTabStop != 0);
        return;
    }
    teletype(machine, c);
}

}  // namespace

void dosPuts(const char* text) {
    Machine& machine = pc::machine();
    if (text) {
        for (const char* p = text; *p; ++p) putStandardOutput(machine, static_cast<uint8_t>(*p));
    }
    teletype(machine, '\r');
    teletype(machine, '\n');
}

}  // namespace pc
