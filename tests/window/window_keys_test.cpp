// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_keys.h"

#include <gtest/gtest.h>

#include <csignal>

#include "host/common/pc_keys.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "pc/run_stopped.h"
#include "window_fixture.h"

namespace {

using Action = host::WindowKey::Action;

// An expected key has the scan code in its high byte and the character in its low byte: Enter is
// 1Ch with 0Dh. Keys without a character, such as F1 or Alt+X, have 0 there.
TEST(WindowKeys, KeyPressesBecomeThePcKeysTheKeyScriptNames) {
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        host::WindowKey expected;
    };
    // Some rows differ from a neighbour only in what must not matter: the keypad's Enter, Num Lock
    // held with Down, the left or the right Alt. An empty `expected` is a press that yields
    // nothing.
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, {Action::Key, 0x1C0D}},
        {SDLK_KP_ENTER, KMOD_NONE, {Action::Key, 0x1C0D}},
        {SDLK_ESCAPE, KMOD_NONE, {Action::Key, 0x011B}},
        {SDLK_TAB, KMOD_NONE, {Action::Key, 0x0F09}},
        {SDLK_TAB, KMOD_LSHIFT, {Action::Key, 0x0F00}},
        {SDLK_BACKSPACE, KMOD_NONE, {Action::Key, 0x0E08}},
        {SDLK_UP, KMOD_NONE, {Action::Key, 0x4800}},
        {SDLK_DOWN, KMOD_NUM, {Action::Key, 0x5000}},
        {SDLK_LEFT, KMOD_NONE, {Action::Key, 0x4B00}},
        {SDLK_RIGHT, KMOD_NONE, {Action::Key, 0x4D00}},
        {SDLK_HOME, KMOD_NONE, {Action::Key, 0x4700}},
        {SDLK_END, KMOD_NONE, {Action::Key, 0x4F00}},
        {SDLK_INSERT, KMOD_NONE, {Action::Key, 0x5200}},
        {SDLK_DELETE, KMOD_NONE, {Action::Key, 0x5300}},
        {SDLK_PAGEUP, KMOD_NONE, {Action::Key, 0x4900}},
        {SDLK_PAGEDOWN, KMOD_NONE, {Action::Key, 0x5100}},
        {SDLK_F1, KMOD_NONE, {Action::Key, 0x3B00}},
        {SDLK_F10, KMOD_NONE, {Action::Key, 0x4400}},
        {SDLK_F12, KMOD_NONE, {Action::Key, 0x8600}},
        {SDLK_x, KMOD_LALT, {Action::Key, 0x2D00}},
        {SDLK_a, KMOD_RALT, {Action::Key, 0x1E00}},
        {SDLK_q, KMOD_LCTRL, {Action::Key, 0x1011}},  // Ctrl+Q: 11h on Q's key
        {SDLK_c, KMOD_LCTRL, {Action::Interrupt, 0}},
        {SDLK_RETURN, KMOD_LALT, {Action::ToggleFullscreen, 0}},
        // Characters come as text, not from their key presses.
        {SDLK_a, KMOD_NONE, {}},
        {SDLK_a, KMOD_LSHIFT, {}},
        {SDLK_SPACE, KMOD_NONE, {}},
        {SDLK_LSHIFT, KMOD_LSHIFT, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::keyPressed(c.key, c.modifiers), c.expected)
            << SDL_GetKeyName(c.key) << " with modifiers " << c.modifiers;
    }
}

// A press with Ctrl or Alt is already turned into a key by keyPressed, so text arriving for the
// same press would be a second one. Shift and Caps Lock only choose the character, and their text
// must pass.
TEST(WindowKeys, CtrlAndAltKeepTextInputFromTypingTwice) {
    EXPECT_TRUE(host::textSuppressed(KMOD_LALT));
    EXPECT_TRUE(host::textSuppressed(KMOD_RCTRL));
    EXPECT_FALSE(host::textSuppressed(KMOD_LSHIFT | KMOD_CAPS));
}

TEST(WindowKeys, ModifiersBecomeTheBiosKeyboardFlags) {
    struct Case {
        uint16_t modifiers;
        uint8_t flags;
    };
    // The two Shift keys have a bit each, while left and right Ctrl share 04h and left and right
    // Alt share 08h. The last row adds up three: 08h + 04h + 01h = 0Dh.
    const Case cases[] = {
        {KMOD_NONE, 0x00},
        {KMOD_RSHIFT, 0x01},
        {KMOD_LSHIFT, 0x02},
        {KMOD_LCTRL, 0x04},
        {KMOD_RCTRL, 0x04},
        {KMOD_LALT, 0x08},
        {KMOD_RALT, 0x08},
        {KMOD_SCROLL, 0x10},
        {KMOD_NUM, 0x20},
        {KMOD_CAPS, 0x40},
        {KMOD_LALT | KMOD_LCTRL | KMOD_RSHIFT, 0x0D},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::biosKeyboardFlags(c.modifiers), c.flags) << c.modifiers;
}

class WindowInput : public test::WindowFixture {};

// Through the window's event queue to what the program reads: keys, flags, and a long burst.
TEST_F(WindowInput, EventsReachTheProgramAsKeysAndFlags) {
    open(1);
    SDL_Event altDown{};
    altDown.type = SDL_KEYDOWN;
    altDown.key.keysym.sym = SDLK_LALT;
    altDown.key.keysym.mod = KMOD_LALT;
    push(altDown);
    // Pushing only queues the event; the host takes it up while it waits, here for one frame of
    // virtual time. The byte at 0040:0017 is where the BIOS keeps its keyboard flags.
    host->wait(*machine, machine->now() + pc::kFramePeriod, pc::WaitReason::Time);
    EXPECT_EQ(pc::peekb(0x40, 0x17), 0x08) << "Alt held";

    SDL_Event altUp = altDown;
    altUp.type = SDL_KEYUP;
    altUp.key.keysym.mod = KMOD_NONE;
    // The release is queued ahead of the text, so once getch has returned the 'J' the flags must
    // already be clear, without another wait.
    push(altUp);
    pushText("J");
    EXPECT_EQ(pc::getch(), 'J');
    EXPECT_EQ(pc::peekb(0x40, 0x17), 0x00) << "Alt let go";
    pushKey(SDLK_F1);
    pushKey(SDLK_x, KMOD_LALT);
    // getch gives a key without a character in two reads, first 0 and then the scan code, so F1
    // and Alt+X take four.
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_EQ(pc::getch(), 0x3B);
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_EQ(pc::getch(), 0x2D);
}

TEST_F(WindowInput, ABurstOf200KeyEventsLosesNone) {
    // Nothing is read until all 200 events are queued, so the whole burst has to be held at once.
    open(1);
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        // Every tenth event is a key press and the others are text: "abcdefghi", Enter, "klm" and
        // so on. The comparison therefore also checks that the two kinds of event keep their
        // order.
        if (i % 10 == 9) {
            pushKey(SDLK_RETURN);
            expected += '\r';
        } else {
            const char c[2] = {static_cast<char>('a' + i % 26), 0};
            pushText(c);
            expected += c[0];
        }
    }
    std::string read;
    while (read.size() < expected.size()) read += static_cast<char>(pc::getch());
    EXPECT_EQ(read, expected);
    // The loop above stops at the expected length, so these two checks cover the rest: no key was
    // dropped and no extra one is waiting.
    EXPECT_EQ(host->typeAhead().dropped(), 0u);
    EXPECT_EQ(pc::kbhit(), 0);
}

TEST_F(WindowInput, CtrlCAndClosingTheWindowEndTheRunAsSignalsWould) {
    open(1);
    pushKey(SDLK_c, KMOD_LCTRL);
    try {
        pc::getch();
        FAIL() << "Ctrl-C did not end the run";
    } catch (const pc::Interrupted& stopped) {
        // A shell reports a process ended by a signal as 128 plus its number: SIGINT is 2, giving
        // 130, and SIGHUP below is 1, giving 129.
        EXPECT_EQ(stopped.exitStatus(), 130);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The same host and machine go on after the first exception, so this also shows that an
    // interrupt is not left pending: the second getch must end with the other status.
    push(quit);
    try {
        pc::getch();
        FAIL() << "closing the window did not end the run";
    } catch (const pc::Interrupted& stopped) {
        EXPECT_EQ(stopped.exitStatus(), 129);
    }
}

}  // namespace
