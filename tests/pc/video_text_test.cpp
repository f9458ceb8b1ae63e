// SPDX-License-Identifier: GPL-2.0-or-later
// The video BIOS text services: cursor shape and position, cells at the cursor, scrolling,
// the teletype.

#include <gtest/gtest.h>

#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

// ---- Cursor --------------------------------------------------------------------------------

// The cursor's shape: cursor_shape_test.cpp.

TEST(VideoBios, CursorPosition) {
    test::TestMachine t;
    const pc::Vga& vga = t.machine.vga();
    call10(0x0200, 0, 0, 0x1834);  // row 24, column 52
    EXPECT_EQ(vga.cursorRow, 24);
    EXPECT_EQ(vga.cursorColumn, 52);
    EXPECT_EQ(bda16(pc::bda::kCursorPosition), 0x1834);
    const pc::REGS r = call10(0x0300);
    EXPECT_EQ(r.x.dx, 0x1834);
    EXPECT_EQ(r.x.cx, 0x0607);
    // Another page's cursor is kept but does not move the one on the screen.
    call10(0x0200, 0x0100, 0, 0x0102);
    EXPECT_EQ(call10(0x0300, 0x0100).x.dx, 0x0102);
    EXPECT_EQ(vga.cursorRow, 24);
}

TEST(VideoBios, FontLoadKeepsTheCursorOnTheScreen) {
    test::TestMachine t;
    call10(0x1112, 0);
    call10(0x0200, 0, 0, 0x3100);  // row 49 on the 50-row screen
    call10(0x1114, 0);
    EXPECT_EQ(t.machine.vga().cursorRow, 24);
}

// ---- Text functions ------------------------------------------------------------------------

TEST(VideoBios, WriteAndReadCellsAtTheCursor) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0203);
    call10(0x0941, 0x001E, 3);  // 'A' in yellow on blue, three times
    call10(0x0A42, 0x0000, 1);  // 'B', attribute kept
    EXPECT_EQ(t.textAt(4, 3, 4), "BAA ");
    EXPECT_EQ(t.attrAt(4, 3), 0x1E);
    EXPECT_EQ(t.attrAt(6, 3), 0x1E);
    EXPECT_EQ(t.attrAt(7, 3), 0x07);
    EXPECT_EQ(t.machine.vga().cursorColumn, 3);
    const pc::REGS r = call10(0x0800);
    EXPECT_EQ(r.h.al, 'B');
    EXPECT_EQ(r.h.ah, 0x1E);
    // A count beyond the screen stops at its last cell.
    call10(0x0200, 0, 0, 0x184F);
    call10(0x0943, 0x0007, 0xFFFF);
    EXPECT_EQ(t.charAt(80, 25), 'C');
    EXPECT_EQ(pc::peekb(0xB800, 4000), ' ');
}

TEST(VideoBios, ScrollWindowUpAndDown) {
    test::TestMachine t;
    for (int row = 0; row < 5; ++row) {
        call10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | 1));
        call10(static_cast<uint16_t>(0x0900 | ('a' + row)), 0x0007, 3);
    }
    call10(0x0601, 0x1F00, 0x0001, 0x0302);  // rows 0-3, columns 1-2, up one line
    EXPECT_EQ(t.textAt(1, 1, 4), " bba");
    EXPECT_EQ(t.textAt(1, 2, 4), " ccb");
    EXPECT_EQ(t.textAt(1, 3, 4), " ddc");
    EXPECT_EQ(t.textAt(1, 4, 4), "   d");
    EXPECT_EQ(t.attrAt(2, 4), 0x1F);
    EXPECT_EQ(t.textAt(1, 5, 4), " eee");
    call10(0x0701, 0x0700, 0x0001, 0x0402);  // rows 0-4 down one line
    EXPECT_EQ(t.textAt(1, 1, 4), "   a");
    EXPECT_EQ(t.textAt(1, 2, 4), " bbb");
    EXPECT_EQ(t.textAt(1, 3, 4), " ccc");
    EXPECT_EQ(t.textAt(1, 5, 4), "   e");
    call10(0x0600, 0x4000, 0x0000, 0xFFFF);  // AL = 0 and a corner beyond: the whole screen
    EXPECT_EQ(t.charAt(80, 25), ' ');
    EXPECT_EQ(t.attrAt(80, 25), 0x40);
    EXPECT_EQ(pc::peekb(0xB800, 4001), 0x07);  // nothing beyond the screen
    call10(0x0600, 0x1700, 0x0505, 0x0404);    // inverted: nothing
    EXPECT_EQ(t.attrAt(5, 5), 0x40);
}

TEST(VideoBios, TeletypeWrapsAndScrollsTheWholeScreen) {
    test::TestMachine t;
    call10(0x0200, 0, 0, 0x0000);
    call10(0x0E5A);                // 'Z' on the top line, to be scrolled away
    call10(0x0200, 0, 0, 0x184E);  // row 24, column 78
    call10(0x0E31);
    call10(0x0E32);  // the last cell: wraps and scrolls
    EXPECT_EQ(t.textAt(79, 24, 2), "12");
    EXPECT_EQ(t.charAt(1, 1), ' ');
    EXPECT_EQ(t.machine.vga().cursorRow, 24);
    EXPECT_EQ(t.machine.vga().cursorColumn, 0);
    call10(0x0E33);
    call10(0x0E08);
    call10(0x0E08);  // not before the left edge
    call10(0x0E34);
    EXPECT_EQ(t.charAt(1, 25), '4');
    call10(0x0E0D);
    call10(0x0E0A);
    EXPECT_EQ(t.charAt(1, 24), '4');
    call10(0x0E07);
    EXPECT_EQ(t.host.tones.size(), 2u);  // a tone, then silence
    EXPECT_EQ(t.host.tones.back(), 0u);
}

}  // namespace
