// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the machine pretends to be. Chosen on the command line; a plain VGA PC under DOS 6.22
// by default.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "pc/machine_inside.h"

namespace pc {

// An access of an I/O port on the ISA bus, about 1 us on any PC.
constexpr std::chrono::nanoseconds kBusCycle{1000};

enum class CpuKind { Host, I8086, I80186, I80286, I80386, I80486 };

enum class WindowsMode { None, Standard, Enhanced };

struct Version {
    uint8_t major = 0;
    uint8_t minor = 0;
    friend bool operator==(Version, Version) = default;
};

// A Sound Blaster card. A reset pulse (1 then 0 to base + 6) makes the DSP answer `answer` at
// base + 0x0A, with bit 7 of base + 0x0E set, after `statusReadsBeforeReady` status reads.
// The first `ignoredResets` resets get no answer at all.
struct SoundBlasterCard {
    uint16_t base = 0x220;
    int statusReadsBeforeReady = 2;
    int ignoredResets = 0;
    uint8_t answer = 0xAA;
};

// A local date and time of day, as the machine's clock shows it.
struct LocalDateTime {
    int year = 1991;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

struct Profile {
    CpuKind cpu = CpuKind::Host;
    Version dos{6, 22};  // an OS/2 DOS box reports a major of 10 or more (20.30)
    WindowsMode windows = WindowsMode::None;
    Version windowsVersion{3, 10};  // reported by multiplex 0x1600 in enhanced mode
    std::optional<Version> desqview;
    std::optional<SoundBlasterCard> soundBlaster;
    bool vga = true;          // false: a colour adapter without the VGA BIOS functions and DAC
    uint8_t videoMode = 3;    // the text mode in force at start-up: 0-3 or 7
    bool mouseDriver = true;  // a driver answers int 0x33; no pointing device moves it
    // The machine's date and time at start-up; the host's local time when empty.
    std::optional<LocalDateTime> startTime;
    // Runs the ports as a real PC's bus does: every port access takes kBusCycle, and no read of
    // a port or of the tick count sleeps until its next change, so the program's poll loops
    // spin as they would on the PC. For tests on the virtual clock; off, a repeated read waits.
    bool busTimed = false;
    // The folder the program's files are written into, as a door's spool: each takes a name of
    // its own there, a stamp before the program's name, and never replaces a file (see
    // pc/file_replacement.h). "": the current directory, as DOS has it.
    std::string spoolDirectory;
};

}  // namespace pc
