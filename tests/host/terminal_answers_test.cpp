// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal asked at the start whether it keeps a palette (OSC 4) and how its cursor looks,
// ending with a Primary DA request: the answers told apart from keys typed meanwhile, the
// colour mode they decide, and the questions on a pseudo-terminal that answers, one that
// answers only DA, and one that hangs up without answering.

#include "host/terminal/terminal_answers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "host/terminal/palette_codes.h"
#include "host/terminal/terminal_session.h"
#include "support/pseudo_terminal.h"

namespace {

using host::ColourMode;

// The red that the run sets as colour 1, as the terminal echoes it. The cases below show aa/00/00,
// aa00/0000/0000 and aaaa/0000/0000 all accepted as that red, so digits beyond a component's first
// two may differ, while cdcd/0000/0000 counts as another colour.
constexpr const char* kXtermPalette = "\x1b]4;1;rgb:aaaa/0000/0000\x1b\\";
// Style 2 as the answer to a DECRQSS request. The 1 after ESC P says the request was valid; with a
// 0 there, as in the refused case below, the style stays unset.
constexpr const char* kXtermCursor = "\x1bP1$r2 q\x1b\\";
constexpr const char* kDeviceAttributes = "\x1b[?64;1;2;6;9;15;18;21;22c";

struct Heard {
    bool finished, palette;
    int cursorStyle;  // -1: not said
    std::string typed;
};

// Each call has its own reader, so nothing held back by one case leaks into the next. What feed
// returns is the part of the input that is no answer, and its pieces are joined in order to give
// the typed keys.
Heard hear(const std::string& bytes, bool oneByteAtATime) {
    host::TerminalAnswerReader reader;
    std::string typed;
    if (oneByteAtATime) {
        // The view covers the loop variable b, which is gone after this turn, so a sequence spread
        // over several calls can be recognised only if the reader keeps its own copy of the bytes.
        for (char b : bytes) typed += reader.feed(std::string_view(&b, 1));
    } else {
        typed = reader.feed(bytes);
    }
    return {reader.finished(), reader.answers().palette, reader.answers().cursorStyle.value_or(-1),
            typed};
}

// Typed bytes must come out in their order with the answers cut from between them: "ab", palette,
// Up, cursor, Enter, DA, "cd" leaves "ab\x1b[A\rcd". An Esc or ESC P that turns out to begin no
// answer is given back too. The palette is decided only when DA arrives, except that an answer
// after it may still count, as the next test shows.
TEST(TerminalAnswers, TheAnswersAreToldApartFromTypedKeys) {
    const std::string palette = kXtermPalette, cursor = kXtermCursor, da = kDeviceAttributes;
    struct Case {
        const char* name;
        std::string bytes;
        Heard want;
    } cases[] = {
        {"xterm", palette + cursor + da, {true, true, 2, ""}},
        {"the palette answer ended by BEL", "\x1b]4;1;rgb:aa/00/00\a" + da, {true, true, -1, ""}},
        {"the set colour ignored, its own told",
         "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\" + da,
         {true, false, -1, ""}},
        {"a broken colour", "\x1b]4;1;rgb:aaaa/0000\x1b\\" + da, {true, false, -1, ""}},
        {"tmux 3.3", "\x1b]4;rgb:aaaa/0000/0000\x1b\\\x1b[?1;2c", {true, true, -1, ""}},
        {"rxvt-unicode", "\x1b]4;1;rgb:aa00/0000/0000\x1b\x1b[?1;2c", {true, true, -1, ""}},
        {"st", "\x1b]4;1;rgb:aaaa/0000/0000\a\x1b[?6c", {true, true, -1, ""}},
        {"DA alone: no palette", da, {true, false, -1, ""}},
        {"the cursor query refused", "\x1bP0$r\x1b\\" + da, {true, false, -1, ""}},
        {"keys between the answers",
         "ab" + palette + "\x1b[A" + cursor + "\r" + da + "cd",
         {true, true, 2, "ab\x1b[A\rcd"}},
        {"Esc typed before an answer", "\x1b" + palette + da, {true, true, -1, "\x1b"}},
        {"Alt+x and Alt+P typed", "\x1bx\x1bP" + da, {true, false, -1, "\x1bx\x1bP"}},
        {"a palette answer after DA is typing",
         da + "\x1b]4;1;x\x1b\\",
         {true, false, -1, "\x1b]4;1;x\x1b\\"}},
        // One answer for colour 1 may be the one before it was set: not known until DA.
        {"no DA yet", palette + "q", {false, false, -1, "q"}},
    };
    // Fed whole and byte by byte, a case must give the same result, since the system may break the
    // terminal's output at any point between two reads.
    for (const Case& c : cases)
        for (bool oneByteAtATime : {false, true}) {
            const Heard got = hear(c.bytes, oneByteAtATime);
            const std::string name = std::string(c.name) + (oneByteAtATime ? ", byte by byte" : "");
            EXPECT_EQ(got.finished, c.want.finished) << name;
            EXPECT_EQ(got.palette, c.want.palette) << name;
            EXPECT_EQ(got.cursorStyle, c.want.cursorStyle) << name;
            EXPECT_EQ(got.typed, c.want.typed) << name;
        }
}

// GNU screen answers for the background after the DA answer, as it asks its own terminal: a
// whole colour answer is no typing even then. An OSC broken across reads by then is.
TEST(TerminalAnswers, AColourAnswerAfterDaIsNoTyping) {
    host::TerminalAnswerReader reader;
    EXPECT_EQ(reader.feed(kDeviceAttributes), "");
    EXPECT_EQ(reader.feed("a\x1b]11;rgb:ffff/ffff/ffff\x1b\\b\x1b]10;rgb:00/00/00\a"), "ab");
    // Before DA a broken colour answer is swallowed; after it the same shape is handed back
    // unchanged, because the body "x" is no colour and the questions are already over.
    EXPECT_EQ(reader.feed("\x1b]11;x\x1b\\"), "\x1b]11;x\x1b\\");
    EXPECT_FALSE(reader.answers().palette);
    EXPECT_EQ(reader.feed("\x1b]4;rgb:aaaa/0000/0000\x1b\\"), "");
    EXPECT_TRUE(reader.answers().palette) << "a busy tmux's answer for colour 1, late";
}

TEST(TerminalAnswers, AnAnswerTooLongIsTyping) {
    // These 202 bytes begin like an OSC but never end. The reader has to give up and return them
    // all from the one feed, or it would go on holding back what the user types.
    const std::string altBracket = "\x1b]" + std::string(200, 'k');
    EXPECT_EQ(hear(altBracket, false).typed, altBracket);
}

// The entries' colours before the run, told apart from the answer after colour 1 is set, and
// who the terminal says it is.
TEST(TerminalAnswers, TheColoursBeforeTheRunAndWhoAnswers) {
    // Colour 1 is answered twice here: cdcd is what it was before the run set it, and
    // kXtermPalette at the end is what it became. The identity strings are kept without their
    // framing, so ESC [ > 41;379;0 c is stored as "41;379;0".
    const std::string xterm =
        std::string("\x1b]4;0;rgb:0000/0000/0000\x1b\\") +
        "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1b]4;255;rgb:eeee/eeee/eeee\x1b\\" +
        "\x1b]10;rgb:0000/0000/0000\x1b\\\x1b]11;rgb:ffff/ffff/ffff\x1b\\" + kXtermPalette +
        "\x1b[>41;379;0c\x1bP>|XTerm(379)\x1b\\" + kDeviceAttributes;
    for (bool oneByteAtATime : {false, true}) {
        host::TerminalAnswerReader reader;
        std::string typed;
        if (oneByteAtATime)
            for (char b : xterm) typed += reader.feed(std::string_view(&b, 1));
        else
            typed = reader.feed(xterm);
        const host::TerminalAnswers& a = reader.answers();
        EXPECT_EQ(typed, "");
        EXPECT_TRUE(reader.finished());
        EXPECT_TRUE(a.palette);
        EXPECT_EQ(a.before.entries[0], "rgb:0000/0000/0000");
        EXPECT_EQ(a.before.entries[1], "rgb:cdcd/0000/0000") << "the colour before it was set";
        EXPECT_EQ(a.before.entries[255], "rgb:eeee/eeee/eeee");
        EXPECT_EQ(a.before.entries[2], "");
        EXPECT_EQ(a.before.foreground, "rgb:0000/0000/0000");
        EXPECT_EQ(a.before.background, "rgb:ffff/ffff/ffff");
        EXPECT_EQ(a.secondary, "41;379;0");
        EXPECT_EQ(a.version, "XTerm(379)");
        EXPECT_EQ(a.primary, "64;1;2;6;9;15;18;21;22");
    }
    // The earlier colour is kept only when it can be told from the set one. A single answer equal
    // to the set red proves the palette but says nothing of the colour before. An answer without a
    // number, as tmux gives, also discards a numbered cdcd that came ahead of it. Two answers of
    // cdcd mean that setting had no effect: no palette, yet cdcd is known as the earlier colour.
    struct Case {
        const char* name;
        std::string bytes;
        bool palette;
        std::string colour1Before;
    } cases[] = {
        {"tmux: only what it was given, without a number",
         "\x1b]4;rgb:aaaa/0000/0000\x1b\\\x1b[?1;2c", true, ""},
        {"tmux, and the terminal it runs in through it",
         "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1b]4;rgb:aaaa/0000/0000\x1b\\\x1b[?1;2c", true, ""},
        {"only what it was given, with the number", std::string(kXtermPalette) + "\x1b[?6c", true,
         ""},
        {"the set colour ignored",
         "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1b]4;1;rgb:cdcd/0000/0000\x1b\\\x1b[?6c", false,
         "rgb:cdcd/0000/0000"},
        {"alacritty: both answers with the colour as set",
         std::string(kXtermPalette) + kXtermPalette + "\x1b[?6c", true, ""},
        {"a colour that is no colour is not kept",
         "\x1b]4;1;rgb:cdcd/0000/00;0\x1b\\" + std::string(kXtermPalette) + "\x1b[?6c", true, ""},
    };
    for (const Case& c : cases) {
        host::TerminalAnswerReader reader;
        EXPECT_EQ(reader.feed(c.bytes), "") << c.name;
        EXPECT_EQ(reader.answers().palette, c.palette) << c.name;
        EXPECT_EQ(reader.answers().before.entries[1], c.colour1Before) << c.name;
    }
}

TEST(TerminalAnswers, TheColourModeTheyDecide) {
    // `none` keeps its defaults and stands for a terminal that told nothing. Both konsole values
    // have palette set, so the checks show that who answers outweighs the palette answer, whether
    // the name comes from the version or the secondary DA.
    host::TerminalAnswers palette, none, konsole, konsoleBySecondary;
    palette.palette = konsole.palette = konsoleBySecondary.palette = true;
    konsole.version = "Konsole 22.12.3";
    konsoleBySecondary.secondary = "1;115;0";
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, konsole, nullptr, "xterm-256color"),
              ColourMode::TrueColour)
        << "konsole answers OSC 4 but draws with its theme";
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, konsoleBySecondary, nullptr, "xterm"),
              ColourMode::TrueColour);
    host::TerminalAnswers screen;
    screen.secondary = "83;40900;0";
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, screen, nullptr, "screen"),
              ColourMode::Colours256)
        << "GNU screen shows 256 colours in a window it calls \"screen\"";
    // A proven palette wins over "truecolor"; the next check passes the same strings without a
    // palette and gets TrueColour.
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, palette, "truecolor", "xterm"),
              ColourMode::Palette);
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, none, "truecolor", "xterm"),
              ColourMode::TrueColour);
    EXPECT_EQ(host::chooseColourMode(ColourMode::Auto, none, nullptr, "xterm-256color"),
              ColourMode::Colours256);
    EXPECT_EQ(host::chooseColourMode(ColourMode::Colours16, palette, "truecolor", "xterm"),
              ColourMode::Colours16)
        << "--colors decides when given";
}

// A pseudo-terminal; the session asks on its terminal side, a thread plays the terminal on the
// other.
struct Pty : test::PseudoTerminal {
    // Reads what the program sent until the DA request has come.
    std::string readQuestions() const {
        std::string heard;
        char bytes[256];
        // The search runs over everything gathered so far, not just the last read, so a DA request
        // cut in two by a read is still found.
        while (heard.find("\x1b[c") == std::string::npos) {
            pollfd p{master, POLLIN, 0};
            // Each wait is limited to five seconds, so a host that never sends DA fails the checks
            // instead of hanging the test. What came until then is returned.
            if (poll(&p, 1, 5000) <= 0) break;
            ssize_t n = read(master, bytes, sizeof bytes);
            if (n <= 0) break;
            heard.append(bytes, static_cast<size_t>(n));
        }
        return heard;
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
};

struct Asked {
    bool palette;
    int cursorStyle;
    std::string typed, questions;
};

// `terminal` plays the terminal: it gets the pty once the questions have come.
template <typename Terminal>
Asked ask(Terminal terminal) {
    // Declared ahead of the thread and the session, as both use it: the player holds it by
    // reference and the session works on its terminal side.
    Pty pty;
    EXPECT_GE(pty.terminal, 0);
    std::string questions;
    std::thread player([&] {
        questions = pty.readQuestions();
        terminal(pty);
    });
    std::string typed;
    host::TerminalAnswerReader reader;
    {
        host::TerminalSession session(pty.terminal, pty.terminal);
        reader = host::askTerminal(session, typed);
        // The player writes `questions` and may change the pty, so it must have ended before
        // either is used again here. A thread still joinable when destroyed would also end the
        // whole process.
        player.join();
        session.restore();
    }
    return {reader.answers().palette, reader.answers().cursorStyle.value_or(-1), typed, questions};
}

TEST(TerminalAnswers, APseudoTerminalThatAnswersAndOneThatDoesNot) {
    const Asked xterm = ask([](const Pty& pty) {
        pty.send(std::string("j") + kXtermPalette + kXtermCursor + "k" + kDeviceAttributes + "l");
    });
    EXPECT_NE(xterm.questions.find(host::terminalQuestions()), std::string::npos);
    EXPECT_TRUE(xterm.palette);
    EXPECT_EQ(xterm.cursorStyle, 2);
    // Only the first two characters are compared: "l" is sent after DA, and whether it is read
    // before the asking ends is left open.
    EXPECT_EQ(xterm.typed.substr(0, 2), "jk") << "keys typed during the questions are kept";

    const Asked daOnly = ask([](const Pty& pty) { pty.send(kDeviceAttributes); });
    EXPECT_FALSE(daOnly.palette);
    EXPECT_EQ(daOnly.cursorStyle, -1);

    // No answer, and the terminal goes away: the start goes on at once.
    const Asked gone = ask([](Pty& pty) {
        close(pty.master);
        // The system may give a closed descriptor's number to another file, so the old number must
        // not stay where it could be used or closed again.
        pty.master = -1;
    });
    EXPECT_FALSE(gone.palette);
}

}  // namespace
