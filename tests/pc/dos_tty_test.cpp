// SPDX-License-Identifier: GPL-2.0-or-later
// DOS standard output: the text through the BIOS teletype at the BIOS cursor, then CR LF.

#include <gtest/gtest.h>

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

TEST(DosPuts, WritesAtTheBiosCursorAndEndsTheLine) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0305);
    pc::dosPuts("Hello");
    pc::dosPuts("next");
    EXPECT_EQ(t.textAt(6, 4, 5), "Hello");
    EXPECT_EQ(t.textAt(1, 5, 4), "next");
    EXPECT_EQ(t.machine.vga().cursorRow, 5);
    EXPECT_EQ(t.machine.vga().cursorColumn, 0);
    EXPECT_EQ(pc::wherey(), 6);  // the console sees the same cursor
}

TEST(DosPuts, ControlCharactersAndTabs) {
    test::TestMachine t;
    pc::dosPuts("ab\bX\ty\rZ");
    EXPECT_EQ(t.textAt(1, 1, 10), "ZX      y ");
    pc::dosPuts("\a");
    EXPECT_EQ(t.host.tones.size(), 2u);
    EXPECT_EQ(t.textAt(1, 2, 2), "  ");
}

TEST(DosPuts, TheLastLineScrollsTheWholeScreen) {
    test::TestMachine t;
    pc::window(10, 10, 20, 12);  // the console window plays no part
    call10(0x0200, 0, 0, 0x0000);
    pc::dosPuts("first");
    call10(0x0200, 0, 0, 0x1800);
    pc::dosPuts("last");
    EXPECT_EQ(t.textAt(1, 24, 4), "last");
    EXPECT_EQ(t.textAt(1, 1, 5), "     ");
    EXPECT_EQ(t.machine.vga().cursorRow, 24);
}

TEST(DosPuts, NullTextIsJustALineEnd) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0203);
    pc::dosPuts(nullptr);
    EXPECT_EQ(t.machine.vga().cursorRow, 3);
    EXPECT_EQ(t.machine.vga().cursorColumn, 0);
}

}  // namespace
