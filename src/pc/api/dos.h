// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC as the program's code sees it, the DOS way: interrupts with a register block, I/O
// ports, far memory, the runtime's delay and speaker calls, the flags register, DOS date, time
// and files. Every call works on the current machine (pc::machine()).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "pc/api/far_address.h"

namespace pc {

// ---- Registers and interrupts -------------------------------------------------------------

struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di, cflag, flags;
    uint16_t bp, es, ds;  // for calls that take a far pointer (ES:BP, ES:DX)
};
struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
// The 8-bit view overlays the low bytes of ax, bx, cx and dx, as on the PC (little-endian).
union REGS {
    WORDREGS x;
    BYTEREGS h;
};
// al is the low byte of ax only where a word's low byte comes first in memory.
static_assert(std::endian::native == std::endian::little, "REGS needs a little-endian machine");
static_assert(offsetof(BYTEREGS, ah) == offsetof(WORDREGS, ax) + 1 &&
                  offsetof(BYTEREGS, dh) == offsetof(WORDREGS, dx) + 1,
              "the byte registers lie over ax, bx, cx and dx");

// Runs interrupt `n` with the registers of `in`, leaves the result in `out` (which may be `in`).
// Returns AX afterwards. An interrupt nobody answers leaves the registers as they were.
int int86(int n, const REGS* in, REGS* out);

// ---- I/O ports ------------------------------------------------------------------------------

uint8_t inportb(uint16_t port);               // a port nobody answers reads 0xFF
void outportb(uint16_t port, uint8_t value);  // a port nobody answers ignores the write

// ---- Memory ---------------------------------------------------------------------------------

uint8_t peekb(uint16_t segment, uint16_t offset);
uint16_t peek(uint16_t segment, uint16_t offset);   // little-endian word
uint32_t peekl(uint16_t segment, uint16_t offset);  // little-endian double word
void pokeb(uint16_t segment, uint16_t offset, uint8_t value);
void poke(uint16_t segment, uint16_t offset, uint16_t value);

inline uint8_t peekb(FarAddress a) {
    return peekb(a.segment, a.offset);
}
inline uint16_t peek(FarAddress a) {
    return peek(a.segment, a.offset);
}
inline uint32_t peekl(FarAddress a) {
    return peekl(a.segment, a.offset);
}
inline void pokeb(FarAddress a, uint8_t v) {
    pokeb(a.segment, a.offset, v);
}
inline void poke(FarAddress a, uint16_t v) {
    poke(a.segment, a.offset, v);
}

// Copies between the program's own memory and machine memory (for buffers handed to the BIOS).
void copyToFar(FarAddress destination, const void* source, std::size_t bytes);
void copyFromFar(void* destination, FarAddress source, std::size_t bytes);

// Conventional memory for the program's data that the BIOS must read (a font table, a palette
// buffer): paragraph-aligned, at most 64 KiB a block. A null address when memory is exhausted.
FarAddress farmalloc(uint32_t bytes);
void farfree(FarAddress block);

// A far address a driver may call back, as the mouse driver calls its event routine (INT 33h
// AX = 0Ch), that runs `routine`. On a real PC it is a small real-mode routine that enters the
// program's code. The emulated driver calls nothing back, so there it only stands for the
// routine: 0F00:0100, in the area where DOS would have loaded the program, below the memory
// farmalloc hands out; whoever stands in for a press (a test) calls the routine directly.
FarAddress farCallAddress(void (*routine)());

// ---- Runtime: time and the speaker ---------------------------------------------------------

void delay(unsigned milliseconds);
void sound(unsigned hertz);
void nosound();

// ---- The processor's flags register (PUSHF/POPF, PUSHFD/POPFD) -----------------------------

uint16_t readFlags16();
void writeFlags16(uint16_t value);
uint32_t readFlags32();  // a 32-bit instruction: an 8086 or 80286 cannot execute it
void writeFlags32(uint32_t value);

// ---- DOS ------------------------------------------------------------------------------------

struct DosDate {
    uint16_t year;
    uint8_t month, day, dayOfWeek;  // dayOfWeek 0 = Sunday
};
struct DosTime {
    uint8_t hour, minute, second, hundredths;
};
DosDate dosGetDate();  // int 0x21, AH = 0x2A
DosTime dosGetTime();  // int 0x21, AH = 0x2C

// Standard output through DOS: the text at the cursor (teletype style), then CR LF.
void dosPuts(const char* text);

// Ends the program with `status` (throws ProgramExit; exit-time work still runs).
[[noreturn]] void dosExit(int status);

// A file opened the DOS way. Names are code page 437 bytes, relative to the current directory;
// on the host they are spelt in UTF-8. Text mode writes every "\n" as CR LF.
class DosFile {
  public:
    enum class Mode {
        CreateText,     // "wt": created or truncated
        CreateNewText,  // like "wt", but fails when the name exists (for a temporary name)
        // Like "wt", but what was at the name stays as it was until close() succeeds: the new
        // bytes go beside it and take its name (and its permission bits) only when complete, so
        // a failed write, a close never reached or a kill costs no old file and leaves no part
        // of the new one.
        ReplaceText,
    };
    // nullptr when the file cannot be opened.
    static std::unique_ptr<DosFile> open(const char* name437, Mode mode);
    // Whether the last open that failed did so because the name was taken (CreateNewText), so
    // that another name may do; any other failure (a full or write-protected disk) would repeat.
    static bool lastFailureWasTakenName();
    ~DosFile();  // closes without reporting

    bool write(const char* bytes, std::size_t count);  // false on any error
    bool printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool close();  // flushes to the disk and closes; false on any error (also earlier ones)

    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

  private:
    struct Replacement;  // how a ReplaceText file takes its name; each platform has its own
    DosFile(int fd, std::unique_ptr<Replacement> replacement);
    int fd_;
    bool failed_ = false;
    std::unique_ptr<Replacement> replacement_;
};

// Replaces `to` (a link itself, never what it points to); a file that replaces another keeps
// its permission bits, as one written over in place would.
bool dosRename(const char* from437, const char* to437);
bool dosRemove(const char* name437);

// File attributes as DOS reports them (int 0x21, AX = 0x4300): read-only for a file that no one
// may write (no write permission bit at all), directory, and device for anything else that is
// not a plain file (a pipe, a socket, a device node). Nothing when there is no such file.
constexpr uint8_t kDosReadOnly = 0x01, kDosDirectory = 0x10, kDosDevice = 0x40;
std::optional<uint8_t> dosGetAttributes(const char* name437);

}  // namespace pc
