// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/environment_detection.h"

#include "pc/api/dos.h"

// Asks through software interrupts which environments answer, and settles on one code. Each check
// sets its bit in the shared flags and fills its row of the version table; the checks decide
// nothing between themselves. The choice is made afterwards from the flags alone. The names here
// are in the order of the environment codes.
const char* const environmentNames[5] = {
    "DOS", "OS/2 DOS", "DESQview", "Windows Standard mode", "Windows 386 Enhanced mode",
};

namespace {

constexpr uint16_t kFoundDos = 0x01, kFoundOs2 = 0x02, kFoundDesqview = 0x04;
constexpr uint16_t kFoundWindowsStandard = 0x08, kFoundWindowsEnhanced = 0x10;

void checkDosVersion() {
    pc::REGS r{};
    r.h.ah = 0x30;
    pc::int86(0x21, &r, &r);
    // The DOS box of OS/2 reports its own version times ten (10 or 20).
    if (r.h.al < 10) {
        environmentVersions[environmentDos] = {r.h.al, r.h.ah};
        environmentFlags |= kFoundDos;
    } else {
        // An answer of 20 is stored as major version 2, and the DOS bit stays clear.
        environmentFlags |= kFoundOs2;
        environmentVersions[environmentOs2Dos] = {static_cast<int16_t>(r.h.al / 10), r.h.ah};
    }
}

void checkWindows() {
    pc::REGS r{};
    r.x.ax = 0x4680;
    pc::int86(0x2F, &r, &r);
    // This call gives no version, so a fixed 3.0 is stored. Returning here means the two Windows
    // bits are never both set by one detection.
    if (r.x.ax == 0) {
        environmentVersions[environmentWindowsStandard] = {3, 0};
        environmentFlags |= kFoundWindowsStandard;
        return;
    }
    r = {};
    r.x.ax = 0x1600;
    pc::int86(0x2F, &r, &r);
    const uint8_t al = r.h.al;
    // Other values of AL are a major version with the minor in AH: 3 and 10 are stored as 3.10.
    if (al != 0x00 && al != 0x01 && al != 0x80 && al != 0xFF) {
        environmentFlags |= kFoundWindowsEnhanced;
        environmentVersions[environmentWindowsEnhanced] = {al, r.h.ah};
    }
}

void checkDesqview() {
    // An invalid date for DOS's set-date call: DESQview answers it instead.
    pc::REGS r{};
    r.x.ax = 0x2B01;
    r.x.cx = 0x4445;
    r.x.dx = 0x5351;
    pc::int86(0x21, &r, &r);
    // 0xFF is DOS refusing the date, so nothing but DOS was there.
    if (r.h.al != 0xFF) {
        environmentFlags |= kFoundDesqview;
        environmentVersions[environmentDesqview] = {r.h.bh, r.h.bl};
    }
}

}  // namespace

int16_t detectEnvironment() {
    environmentFlags = 0;
    int16_t result = environmentDos;
    checkDosVersion();
    checkWindows();
    checkDesqview();
    // Later matches win: the OS/2 box over everything, DESQview over either Windows mode.
    if (environmentFlags & kFoundDos) result = environmentDos;
    // The order of these tests is the priority. Flags 0x15 (DOS, DESQview, Windows enhanced) pass
    // through 0 and 4 and end at 2.
    if (environmentFlags & kFoundWindowsStandard) result = environmentWindowsStandard;
    if (environmentFlags & kFoundWindowsEnhanced) result = environmentWindowsEnhanced;
    if (environmentFlags & kFoundDesqview) result = environmentDesqview;
    if (environmentFlags & kFoundOs2) result = environmentOs2Dos;
    environmentResult = result;
    return result;
}
