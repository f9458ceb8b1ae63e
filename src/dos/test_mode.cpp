// SPDX-License-Identifier: GPL-2.0-or-later
// The test mode's switches, its key script and its screen dump.

#include "dos/test_mode.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "dos/dos_calls.h"
#include "dos/fade_times.h"
#include "dos/runtime.h"
#include "host/common/key_names.h"
#include "host/common/pc_keys.h"
#include "pc/api/dos.h"

extern "C" char __heap_start[];

namespace dos {
namespace {

constexpr int kBadCommandLine = 2;
constexpr int kKeysRanOut = 3;
constexpr long kMostScriptBytes = 4096;

bool active = false;
pc::FarAddress keys{};  // the key words, in far memory: the near heap is the program's
size_t keyCount = 0, nextKey = 0;
int screenHandle = -1;
int memoryHandle = -1;
int timesHandle = -1;
bool pollingInVain = false;  // since pollingSince, kbhit found no key with the script spent
uint32_t pollingSince = 0;

void fail(const char* what, const char* detail = "") {
    writeStandardError("KVXAPP: ");
    writeStandardError(what);
    writeStandardError(detail);
    writeStandardError("\r\n");
}

// The key script's text into key words (`out` null: only counted); -1 (after a message) when it
// is not well formed. Characters are bytes of code page 437 here.
int parseKeys(const char* text, size_t length, pc::FarAddress out) {
    int count = 0;
    auto put = [&](uint16_t word) {
        if (!out.isNull()) {
            const pc::FarAddress at = out + static_cast<uint32_t>(count) * 2;
            pc::poke(at.segment, at.offset, word);
        }
        ++count;
    };
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c == '{' && i + 1 < length && text[i + 1] == '{') {
            put(host::keys::forCharacter('{'));
            ++i;
        } else if (c == '{') {
            size_t close = i + 1;
            while (close < length && text[close] != '}' && text[close] != '{') ++close;
            if (close == length || text[close] != '}') return fail("unclosed brace"), -1;
            const uint16_t word =
                host::keys::forName(std::string_view(text + i + 1, close - i - 1));
            if (!word) return fail("unknown key name in the key script"), -1;
            put(word);
            i = close;
        } else if (c < 0x20 || c == 0x7F) {
            return fail("a control character in the key script is no key"), -1;
        } else {
            put(host::keys::forCharacter(c));
        }
    }
    return count;
}

// The whole file in memory just long enough to turn it into key words: the heap is small.
bool readKeys(const char* name) {
    const int handle = openForReading(name);
    if (handle < 0) return fail("cannot read the key script ", name), false;
    const long size = fileSize(handle);
    char* text = size >= 0 && size <= kMostScriptBytes
                     ? static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1))
                     : nullptr;
    const int read = text ? readFile(handle, text, static_cast<size_t>(size)) : -1;
    closeFile(handle);
    if (read != size) {
        std::free(text);
        return fail("the key script is too long or cannot be read: ", name), false;
    }
    size_t length = static_cast<size_t>(size);  // one line break at the end is not a key
    if (length >= 2 && text[length - 2] == '\r' && text[length - 1] == '\n')
        length -= 2;
    else if (length >= 1 && text[length - 1] == '\n')
        length -= 1;
    const int count = parseKeys(text, length, {});
    if (count > 0) {
        keys = pc::farmalloc(static_cast<uint32_t>(count) * 2);
        if (!keys.isNull()) keyCount = static_cast<size_t>(parseKeys(text, length, keys));
    }
    std::free(text);
    if (count > 0 && keys.isNull()) return fail("no memory for the key script"), false;
    return count >= 0;
}

// Keys in the BIOS buffer that no program has read: at the start another's, at the end the
// script's own that the run left unread, which would otherwise go on to the next program.
void dropWaitingKeys() {
    for (;;) {
        pc::REGS r{};
        r.h.ah = 0x01;
        pc::int86(0x16, &r, &r);
        if (r.x.flags & 0x40) return;  // ZF: the buffer is empty
        r.h.ah = 0x00;
        pc::int86(0x16, &r, &r);
    }
}

// The text page as it stands: every row of the mode, the columns of the mode.
void dumpScreen() {
    if (screenHandle < 0) return;
    const int columns = pc::peek(0x40, 0x4A);
    const int rows = pc::peekb(0x40, 0x84) + 1;
    const uint16_t segment = pc::peekb(0x40, 0x49) == 7 ? 0xB000 : 0xB800;
    uint8_t row[2 * 255];
    for (int y = 0; y < rows; ++y) {
        const auto at = static_cast<uint16_t>(y * columns * 2);
        pc::copyFromFar(row, {segment, at}, static_cast<size_t>(columns) * 2);
        writeFile(screenHandle, row, static_cast<size_t>(columns) * 2);
    }
    closeFile(screenHandle);
    screenHandle = -1;
}

// The memory the run needed at most, for the figures of the .COM's headroom.
void reportMemory() {
    if (memoryHandle < 0) return;
    char line[96];
    const int length =
        std::snprintf(line, sizeof line, "stack %u of %u, heap %u of %u\r\n",
                      static_cast<unsigned>(stackHighWater()), static_cast<unsigned>(kStackBytes),
                      static_cast<unsigned>(heapHighWater()),
                      static_cast<unsigned>(kHeapEnd - reinterpret_cast<uintptr_t>(__heap_start)));
    writeFile(memoryHandle, line, static_cast<size_t>(length));
    closeFile(memoryHandle);
}

void endTestMode() {
    dropWaitingKeys();
    dumpScreen();
    reportMemory();
    if (timesHandle >= 0) writeFadeTimes(timesHandle);
}

// "/KEYS=" and "/SCREEN=" in any case, each followed by a name up to the next blank.
bool switchValue(std::string_view word, std::string_view name, char* out) {
    if (word.size() <= name.size() || word.size() - name.size() > 64) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 32) : word[i];
        if (c != name[i]) return false;
    }
    const std::string_view value = word.substr(name.size());
    std::memcpy(out, value.data(), value.size());
    out[value.size()] = 0;
    return true;
}

}  // namespace

bool startTestMode(const char* tail, int length) {
    enum { kKeys, kScreen, kMemory, kTimes, kSwitches };
    static const char* const switches[kSwitches] = {"/KEYS=", "/SCREEN=", "/MEMORY=", "/TIMES="};
    char names[kSwitches][65] = {};
    for (int i = 0; i < length;) {
        while (i < length && (tail[i] == ' ' || tail[i] == '\t')) ++i;
        const int start = i;
        while (i < length && tail[i] != ' ' && tail[i] != '\t') ++i;
        if (i == start) break;
        const std::string_view word(tail + start, static_cast<size_t>(i - start));
        int which = 0;
        while (which < kSwitches && !switchValue(word, switches[which], names[which])) ++which;
        if (which == kSwitches) {
            fail("unknown switch; use /KEYS=FILE /SCREEN=FILE /MEMORY=FILE /TIMES=FILE");
            return false;
        }
    }
    bool any = false;
    for (const char* name : names) any = any || *name;
    if (!any) return true;  // the plain program
    active = true;
    dropWaitingKeys();
    if (*names[kKeys] && !readKeys(names[kKeys])) return false;
    // The files to write are opened now, so a name that cannot be written is refused before
    // the program starts.
    int* const handles[kSwitches] = {nullptr, &screenHandle, &memoryHandle, &timesHandle};
    for (int file = kScreen; file < kSwitches; ++file) {
        if (!*names[file]) continue;
        *handles[file] = createFile(names[file], false);
        if (*handles[file] < 0) return fail("cannot write ", names[file]), false;
    }
    if (timesHandle >= 0) startFadeTimes();
    setFinalWork(endTestMode);
    return true;
}

void typeAhead() {
    while (nextKey < keyCount) {
        pc::REGS r{};
        r.h.ah = 0x05;  // the BIOS puts the key word in its buffer; AL = 1 when it is full
        const pc::FarAddress at = keys + static_cast<uint32_t>(nextKey) * 2;
        r.x.cx = pc::peek(at.segment, at.offset);
        pc::int86(0x16, &r, &r);
        if (r.h.al != 0) break;
        ++nextKey;
    }
}

void keysExhausted() {
    if (active && nextKey == keyCount) kvxDosExit(kKeysRanOut);
}

void keyPolled(bool found) {
    if (!active || nextKey < keyCount || found) {
        pollingInVain = false;
        return;
    }
    const uint32_t now = biosTicks();
    if (!pollingInVain) {
        pollingInVain = true;
        pollingSince = now;
    }
    constexpr uint32_t kPollingTicks = 18;  // a second
    if (ticksBetween(pollingSince, now) >= kPollingTicks) kvxDosExit(kKeysRanOut);
}

}  // namespace dos
