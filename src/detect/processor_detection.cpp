// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/processor_detection.h"

#include "pc/api/dos.h"

namespace {
constexpr uint16_t kTopNibble = 0xF000;        // flag bits 12-15
constexpr uint32_t kAlignmentCheck = 0x40000;  // flag bit 18, only on a 486 and later
}  // namespace

int16_t detectProcessor() {
    const uint16_t saved16 = pc::readFlags16();
    int16_t result;

    // An 8086 or 80186 keeps bits 12-15 set whatever is loaded.
    pc::writeFlags16(0);
    if ((pc::readFlags16() & kTopNibble) == kTopNibble) {
        result = 86;
    } else {
        // An 80286 in real mode keeps them clear.
        pc::writeFlags16(kTopNibble);
        if ((pc::readFlags16() & kTopNibble) == 0) {
            result = 286;
        } else {
            // Only now is a 32-bit flags instruction safe to run.
            const uint32_t saved32 = pc::readFlags32();
            pc::writeFlags32(kAlignmentCheck);
            result = (pc::readFlags32() & kAlignmentCheck) ? 486 : 386;
            pc::writeFlags32(saved32);
        }
    }
    pc::writeFlags16(saved16);
    return result;
}
