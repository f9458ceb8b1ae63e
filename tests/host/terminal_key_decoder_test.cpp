// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's bytes and the PC keys they give: every case fed whole, split at every byte,
// and the cases that depend on the Esc timeout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/key_decoder.h"

namespace {

using host::KeyDecoder;
using std::chrono::milliseconds;
using Keys = std::vector<uint16_t>;

// A key is the BIOS word: scan code in the high byte, character in the low one. "a" gives 0x1E61,
// scan code 0x1E and 0x61 for the letter. Keys without a character, such as Up with 0x4800, have a
// low byte of 0, and é from code page 437 comes as 0x0082, with no scan code.
struct Case {
    const char* name;
    std::string bytes;
    Keys keys;
};

const std::vector<Case>& cases() {
    // Some strings are written in two pieces because a hex escape takes every hex digit that
    // follows: "\x1bA" would be the single value 0x1BA, not Esc and A. An empty key list means the
    // bytes are swallowed without a trace, as for an unknown CSI or a character outside code page
    // 437. Within a paste, Esc and newlines are dropped, so a pasted Up leaves just "[" and "A".
    static const std::vector<Case> table{
        {"letter", "a", {0x1E61}},
        {"capital", "Q", {0x1051}},
        {"digit and space", "1 ", {0x0231, 0x3920}},
        {"Enter", "\r", {0x1C0D}},
        {"Tab", "\t", {0x0F09}},
        {"Backspace as DEL", "\x7f", {0x0E08}},
        {"Backspace as BS", "\x08", {0x0E08}},
        {"Ctrl and A", "\x01", {0x1E01}},
        {"Up", "\x1b[A", {0x4800}},
        {"Down in application mode", "\x1bOB", {0x5000}},
        {"Right", "\x1b[C", {0x4D00}},
        {"Left", "\x1b[D", {0x4B00}},
        {"Home xterm", "\x1b[H", {0x4700}},
        {"Home SS3", "\x1bOH", {0x4700}},
        {"Home VT220", "\x1b[1~", {0x4700}},
        {"Home rxvt", "\x1b[7~", {0x4700}},
        {"End xterm", "\x1b[F", {0x4F00}},
        {"End VT220", "\x1b[4~", {0x4F00}},
        {"End rxvt", "\x1b[8~", {0x4F00}},
        {"Ins", "\x1b[2~", {0x5200}},
        {"Del", "\x1b[3~", {0x5300}},
        {"PgUp", "\x1b[5~", {0x4900}},
        {"PgDn", "\x1b[6~", {0x5100}},
        {"F1 SS3", "\x1bOP", {0x3B00}},
        {"F1 VT220", "\x1b[11~", {0x3B00}},
        {"F1 Linux console", "\x1b[[A", {0x3B00}},
        {"F5 Linux console", "\x1b[[E", {0x3F00}},
        {"F5", "\x1b[15~", {0x3F00}},
        {"F6", "\x1b[17~", {0x4000}},
        {"F10", "\x1b[21~", {0x4400}},
        {"F11", "\x1b[23~", {0x8500}},
        {"F12", "\x1b[24~", {0x8600}},
        {"Ctrl and Right", "\x1b[1;5C", {0x7400}},
        {"Ctrl and Left", "\x1b[1;5D", {0x7300}},
        {"Alt and Up", "\x1b[1;3A", {0x9800}},
        {"Shift and Up is Up", "\x1b[1;2A", {0x4800}},
        {"Ctrl and Del", "\x1b[3;5~", {0x9300}},
        {"Shift and F1", "\x1b[1;2P", {0x5400}},
        {"Ctrl and F1", "\x1b[1;5P", {0x5E00}},
        {"Alt and F5", "\x1b[15;3~", {0x6C00}},
        {"Ctrl and F12", "\x1b[24;5~", {0x8A00}},
        {"rxvt Ctrl and PgUp", "\x1b[5^", {0x8400}},
        {"rxvt Ctrl and Left", "\x1bOd", {0x7300}},
        {"rxvt Shift and Up", "\x1b[a", {0x4800}},
        {"Shift and Tab", "\x1b[Z", {0x0F00}},
        {"e acute", "\xc3\xa9", {0x0082}},
        {"u diaeresis", "\xc3\xbc", {0x0081}},
        {"pound sign", "\xc2\xa3", {0x009C}},
        {"euro sign, not in code page 437", "\xe2\x82\xac", {}},
        {"stray continuation byte", "\xa9x", {0x2D78}},
        {"Alt and x", "\x1bx", {0x2D00}},
        {"Alt and capital A",
         "\x1b"
         "A",
         {0x1E00}},
        {"Alt and 1",
         "\x1b"
         "1",
         {0x7800}},
        {"Alt and 9",
         "\x1b"
         "9",
         {0x8000}},
        {"Alt and 0",
         "\x1b"
         "0",
         {0x8100}},
        {"old-style mouse report", "\x1b[M !!", {}},
        {"mouse report far out, then a letter",
         "\x1b[M#\xff\xe0"
         "a",
         {0x1E61}},
        {"Esc Esc", "\x1b\x1b", {0x011B, 0x011B}},
        {"unknown CSI", "\x1b[99~", {}},
        {"unknown CSI then a letter", "\x1b[1;5Xz", {0x2C7A}},
        {"device attributes reply", "\x1b[?1;2c", {}},
        {"unknown SS3", "\x1bOz", {}},
        {"paste", "\x1b[200~ab\x1b[201~", {0x1E61, 0x3062}},
        {"pasted newlines are not Enter",
         "\x1b[200~a\rb\nc\x1b[201~\r",
         {0x1E61, 0x3062, 0x2E63, 0x1C0D}},
        {"paste holding an Esc",
         "\x1b[200~a\x1b"
         "b\x1b[201~",
         {0x1E61, 0x3062}},
        {"paste holding an arrow key", "\x1b[200~\x1b[A\x1b[201~", {0x1A5B, 0x1E41}},
        {"pasted UTF-8", "\x1b[200~\xc3\xa9\x1b[201~", {0x0082}},
    };
    return table;
}

// Far beyond the 25 ms Esc timeout of a default decoder. It serves as a point in time where input
// begins at 0, and as a distance from the last read elsewhere.
constexpr pc::Duration kLater = milliseconds(1000);

TEST(TerminalKeyDecoder, EverySequenceFedWhole) {
    for (const Case& c : cases()) {
        KeyDecoder decoder;
        Keys keys;
        decoder.feed(c.bytes, pc::Duration{0}, keys);
        // An Esc at the end of the input could still begin a sequence, so it gives its key only
        // once time has passed; without this step "Esc Esc" would come out one key short.
        decoder.expire(kLater, keys);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST(TerminalKeyDecoder, EverySequenceSplitAcrossTwoReads) {
    for (const Case& c : cases()) {
        // The split runs from 1 to size - 1, so neither part is empty: "\x1b[A" is cut after Esc
        // and after "[", and one-byte cases are skipped. The second part comes 5 ms later, inside
        // the timeout, so an Esc at the cut must not turn into a key of its own.
        for (size_t split = 1; split < c.bytes.size(); ++split) {
            KeyDecoder decoder;
            Keys keys;
            decoder.feed(c.bytes.substr(0, split), milliseconds(0), keys);
            decoder.feed(c.bytes.substr(split), milliseconds(5), keys);
            decoder.expire(kLater, keys);
            EXPECT_EQ(keys, c.keys) << c.name << ", split after byte " << split;
        }
    }
}

TEST(TerminalKeyDecoder, EverySequenceOneByteAReadWithinTheTimeout) {
    for (const Case& c : cases()) {
        KeyDecoder decoder;
        Keys keys;
        // The timeout has to count from the latest byte, not from the start of a sequence. The six
        // bytes of "\x1b[1;5C" arrive at 0, 20, up to 100 ms: each gap is below 25 ms although the
        // whole takes four times that, and the result must still be Ctrl and Right.
        for (size_t i = 0; i < c.bytes.size(); ++i)
            decoder.feed(c.bytes.substr(i, 1), milliseconds(static_cast<int>(i) * 20), keys);
        decoder.expire(milliseconds(static_cast<int>(c.bytes.size()) * 20) + kLater, keys);
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

struct TimedRead {
    // Counted from the start of the case; the reads of a case must be listed in rising order, as
    // they are fed in turn with these times.
    int atMs;
    std::string bytes;
};

struct TimedCase {
    const char* name;
    std::vector<TimedRead> reads;
    Keys keysBeforeTheEnd;  // after the last read, before any timeout
    Keys keysAtTheEnd;      // once everything has timed out
};

TEST(TerminalKeyDecoder, AroundTheEscTimeout) {
    // The limit is exclusive: "x" at 24 ms still makes Alt and x, at 25 ms the Esc has already
    // become a key. No expire is called between the reads, so feed itself must settle overdue
    // bytes before it decodes new ones, even when the read is empty, as in the unfinished CSI
    // case. Inside a paste the half-read marker survives a pause of 500 ms.
    const std::vector<TimedCase> table{
        {"lone Esc waits for the timeout", {{0, "\x1b"}}, {}, {0x011B}},
        {"Esc and a letter within the timeout is Alt",
         {{0, "\x1b"}, {24, "x"}},
         {0x2D00},
         {0x2D00}},
        {"Esc and a letter after the timeout",
         {{0, "\x1b"}, {25, "x"}},
         {0x011B, 0x2D78},
         {0x011B, 0x2D78}},
        {"Esc Esc apart", {{0, "\x1b"}, {40, "\x1b"}}, {0x011B}, {0x011B, 0x011B}},
        {"Esc and O alone is Alt and O", {{0, "\x1bO"}}, {}, {0x1800}},
        {"an unfinished CSI is dropped, not typed", {{0, "\x1b[1;"}, {100, ""}}, {}, {}},
        {"a paste's end marker split by a pause still ends the paste",
         {{0, "\x1b[200~a\x1b"}, {500, "[201~\r"}},
         {0x1E61, 0x1C0D},
         {0x1E61, 0x1C0D}},
    };
    for (const TimedCase& c : table) {
        KeyDecoder decoder;
        Keys keys;
        for (const TimedRead& r : c.reads) decoder.feed(r.bytes, milliseconds(r.atMs), keys);
        EXPECT_EQ(keys, c.keysBeforeTheEnd) << c.name;
        // Keys are added to the same list, so the second expectation repeats the first. Taking the
        // time of the last read requires that each case has at least one.
        decoder.expire(milliseconds(c.reads.back().atMs) + kLater, keys);
        EXPECT_EQ(keys, c.keysAtTheEnd) << c.name;
    }
}

TEST(TerminalKeyDecoder, DeadlineOnlyWhileSomethingIsPending) {
    KeyDecoder decoder(milliseconds(25));
    Keys keys;
    EXPECT_FALSE(decoder.deadline());
    decoder.feed("\x1b", milliseconds(10), keys);
    ASSERT_TRUE(decoder.deadline());
    // The Esc came at 10 ms and the timeout is 25 ms, which gives 35. At 34 nothing may be
    // released; at exactly 35 the key comes and the deadline is cleared.
    EXPECT_EQ(*decoder.deadline(), milliseconds(35));
    decoder.expire(milliseconds(34), keys);
    EXPECT_TRUE(keys.empty());
    decoder.expire(milliseconds(35), keys);
    EXPECT_EQ(keys, Keys{0x011B});
    EXPECT_FALSE(decoder.deadline());
    // Inside a paste nothing times out: the end marker comes when it comes.
    decoder.feed("\x1b[200~", milliseconds(50), keys);
    EXPECT_FALSE(decoder.deadline());
    EXPECT_TRUE(decoder.inPaste());
}

// Which keys came inside a bracketed paste, also across reads: only those are pasted.
TEST(TerminalKeyDecoder, TellsThePastedKeysFromTheTypedOnes) {
    KeyDecoder decoder;
    Keys keys;
    std::vector<bool> pasted;
    // The paste is still open when this read ends, so "c" at the start of the next one must count
    // as pasted. Flags are appended one for each key and the markers add none: six keys, six
    // flags, with "y" and Up typed again after the end marker.
    decoder.feed("x\x1b[200~ab", milliseconds(0), keys, &pasted);
    decoder.feed("c\x1b[201~y\x1b[A", milliseconds(1), keys, &pasted);
    EXPECT_EQ(keys, (Keys{0x2D78, 0x1E61, 0x3062, 0x2E63, 0x1579, 0x4800}));
    EXPECT_EQ(pasted, (std::vector<bool>{false, true, true, true, false, false}));
}

// The keys the form takes, as each terminal sends them (read from each under Xvfb, the keys
// typed with xdotool): every one of them the PC's key in every terminal. st's Delete is CSI P,
// F1 elsewhere: its own form once the terminal's answers say it is st.
TEST(TerminalKeyDecoder, EveryKeyOfTheFormInEveryTerminal) {
    struct Sent {
        const char* terminal;
        bool st;
        const char *home, *end, *del, *ins, *f1;
    } terminals[] = {
        {"xterm, kitty, alacritty, mlterm, konsole, gnome-terminal", false, "\x1b[H", "\x1b[F",
         "\x1b[3~", "\x1b[2~", "\x1bOP"},
        {"rxvt-unicode", false, "\x1b[7~", "\x1b[8~", "\x1b[3~", "\x1b[2~", "\x1b[11~"},
        {"st", true, "\x1b[H", "\x1b[4~", "\x1b[P", "\x1b[4h", "\x1bOP"},
        {"tmux, GNU screen", false, "\x1b[1~", "\x1b[4~", "\x1b[3~", "\x1b[2~", "\x1bOP"},
    };
    for (const Sent& t : terminals) {
        KeyDecoder decoder;
        // The dialect is set before any bytes are fed, as it decides what CSI P means. It leaves
        // SS3 P alone: st's row sends both, and expects Del from the first and F1 from the second.
        decoder.setDialect({.csiPIsDelete = t.st});
        Keys keys;
        decoder.feed(std::string(t.home) + t.end + t.del + t.ins + t.f1 +
                         "\x1b[A\x1b[B\x1b[D\x1b[C\x1b[5~\x1b[6~\x7f\t\r",
                     milliseconds(0), keys);
        // Esc goes last and alone, since a byte following it within the timeout would make it Alt
        // or the start of a sequence. It is due at 26 ms, so the expiry at 100 releases it.
        decoder.feed("\x1b", milliseconds(1), keys);
        decoder.expire(milliseconds(100), keys);
        EXPECT_EQ(keys, (Keys{0x4700, 0x4F00, 0x5300, 0x5200, 0x3B00, 0x4800, 0x5000, 0x4B00,
                              0x4D00, 0x4900, 0x5100, 0x0E08, 0x0F09, 0x1C0D, 0x011B}))
            << t.terminal;
    }
    KeyDecoder other;
    Keys f1;
    other.feed("\x1b[P", milliseconds(0), f1);
    EXPECT_EQ(f1, Keys{0x3B00}) << "CSI P elsewhere";
}

TEST(TerminalKeyDecoder, EscTimeoutFromEscdelay) {
    EXPECT_EQ(host::escTimeoutFromEnvironment(nullptr), milliseconds(25));
    EXPECT_EQ(host::escTimeoutFromEnvironment("100"), milliseconds(100));
    // Zero is a valid setting and must not be taken for a missing one; text that is no number and
    // negative values fall back to 25 ms.
    EXPECT_EQ(host::escTimeoutFromEnvironment("0"), milliseconds(0));
    EXPECT_EQ(host::escTimeoutFromEnvironment("fast"), milliseconds(25));
    EXPECT_EQ(host::escTimeoutFromEnvironment("-5"), milliseconds(25));
}

}  // namespace
