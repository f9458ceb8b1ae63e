// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/type_ahead.h"

#include <gtest/gtest.h>

#include "host/common/key_names.h"
#include "host/common/pc_keys.h"
#include "pc/machine.h"
#include "support/test_machine.h"

namespace {

// A burst far larger than the PC's buffer arrives whole and in order as the program reads.
TEST(TypeAheadQueue, ABurstReachesTheProgramWholeAndInOrder) {
    test::TestMachine t;
    host::TypeAheadQueue queue;
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(queue.push(static_cast<uint16_t>(0x1E00 + i)));

    std::vector<uint16_t> read;
    while (!queue.empty() || t.machine.keyboard().count() > 0) {
        queue.deliver(t.machine.keyboard());
        EXPECT_LE(t.machine.keyboard().count(), pc::Keyboard::kCapacity);
        while (auto key = t.machine.keyboard().pop()) read.push_back(*key);
    }
    ASSERT_EQ(read.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(read[i], 0x1E00 + i);
    EXPECT_EQ(queue.delivered(), 200u);
}

TEST(TypeAheadQueue, KeysPastTheBoundAreDroppedWithOneBellPerOverflow) {
    test::TestMachine t;
    host::TypeAheadQueue queue(4);
    for (uint16_t key = 1; key <= 10; ++key) queue.push(key);
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue.dropped(), 6u);
    EXPECT_TRUE(queue.takeOverflowBell());
    EXPECT_FALSE(queue.takeOverflowBell());

    // Room again but not yet emptied: the same overflow, no second bell.
    queue.deliver(t.machine.keyboard(), 1);
    queue.push(11);
    queue.push(12);
    EXPECT_FALSE(queue.takeOverflowBell());

    // Emptied: a new paste that overflows rings again.
    queue.deliver(t.machine.keyboard());
    for (uint16_t key = 20; key < 30; ++key) queue.push(key);
    EXPECT_TRUE(queue.takeOverflowBell());
    EXPECT_EQ(t.machine.keyboard().pop(), 1);
}

// A refused pasted key drops the rest of its paste, in the queue and in the PC's buffer, and
// keeps the typed keys in their order; a refused typed key drops nothing.
TEST(TypeAheadQueue, ARefusedPasteIsDroppedAndTheTypedKeysKept) {
    using host::Arrival;
    test::TestMachine t;
    pc::Keyboard& keyboard = t.machine.keyboard();
    host::TypeAheadQueue queue;
    queue.push('t');
    for (uint16_t key = 0x100; key < 0x100 + 30; ++key) queue.push(key, Arrival::Pasted);
    queue.push('u');
    queue.deliver(keyboard);

    EXPECT_EQ(keyboard.pop(), uint16_t{'t'});
    queue.deliver(keyboard);
    EXPECT_EQ(queue.refusePaste(keyboard), 0u) << "the key taken was typed";

    EXPECT_EQ(keyboard.pop(), 0x100);
    EXPECT_EQ(queue.refusePaste(keyboard), 29u);
    EXPECT_EQ(queue.dropped(), 29u);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(keyboard.count(), 0);
    queue.deliver(keyboard);
    EXPECT_EQ(keyboard.pop(), uint16_t{'u'});
    EXPECT_EQ(keyboard.count(), 0);

    // A later paste is refused on its own again; a typed key in the buffer stays.
    queue.push(0x200, Arrival::Pasted);
    queue.push(0x201, Arrival::Pasted);
    queue.push('v');
    queue.push(0x202, Arrival::Pasted);
    queue.deliver(keyboard);
    EXPECT_EQ(keyboard.pop(), 0x200);
    EXPECT_EQ(queue.refusePaste(keyboard), 2u);
    EXPECT_EQ(keyboard.count(), 1);
    EXPECT_EQ(keyboard.pop(), uint16_t{'v'});
}

TEST(KeyNames, NamesGiveTheirBiosKeyWords) {
    struct Case {
        std::string_view name;
        uint16_t word;
    } cases[] = {
        {"Enter", 0x1C0D}, {"esc", 0x011B},   {"TAB", 0x0F09},   {"Backspace", 0x0E08},
        {"Up", 0x4800},    {"PgDn", 0x5100},  {"F1", 0x3B00},    {"F10", 0x4400},
        {"F12", 0x8600},   {"Alt+X", 0x2D00}, {"alt+a", 0x1E00}, {"Del", 0x5300},
        {"Alt+1", 0},      {"Enterx", 0},     {"", 0},           {"F13", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(host::keys::forName(c.name), c.word) << c.name;
}

}  // namespace
