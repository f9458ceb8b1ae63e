// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "host/common/screen_text.h"
#include "support/test_machine.h"

namespace {

// Writes character cells straight into the machine's text memory and checks the lines that
// screenLines and screenText read back. Pages are blanked first so that unwritten cells trim away.
// The column count passed to putText must match the one in the machine's vga state, or the text
// lands in another row.
void putText(pc::Machine& machine, uint16_t segment, int columns, int column, int row,
             std::initializer_list<uint8_t> codes) {
    // A segment is shifted by 4 bits to an address, and a cell takes two bytes: 0xB800, column 2,
    // row 1 of 80 gives 0xB8000 + 164.
    uint32_t at = (static_cast<uint32_t>(segment) << 4) + ((row * columns + column) * 2);
    for (uint8_t code : codes) {
        machine.memory().write8(at, code);
        machine.memory().write8(at + 1, 0x1F);  // attributes never show in the text
        at += 2;
    }
}

void blankPage(pc::Machine& machine, uint16_t segment) {
    // 4000 cells cover both layouts used here, 80 by 25 and 40 by 50.
    for (uint32_t i = 0; i < 80 * 50; ++i) {
        machine.memory().write8((static_cast<uint32_t>(segment) << 4) + i * 2, ' ');
    }
}

TEST(ScreenText, OneTrimmedUtf8LinePerRow) {
    test::TestMachine t;
    pc::Machine& m = t.machine;
    blankPage(m, 0xB800);
    putText(m, 0xB800, 80, 0, 0, {'H', 'i', ' ', ' '});
    putText(m, 0xB800, 80, 2, 1, {0xC9, 0xCD, 0xBB, 0x00, 0x01, 0x00, 0xFF, ' '});
    putText(m, 0xB800, 80, 79, 2, {0x82});  // the last column is kept
    putText(m, 0xB800, 80, 0, 3, {'a', 0xFF, 'b'});
    putText(m, 0xB800, 80, 0, 24, {'e', 'n', 'd'});
    putText(m, 0xB800, 80, 0, 25, {'X'});  // below the screen

    const std::vector<std::string> lines = host::screenLines(m);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "Hi");
    EXPECT_EQ(lines[1], "  ╔═╗ ☺");  // 0x00 and 0xFF are blanks, and trimmed at the end
    EXPECT_EQ(lines[2], std::string(79, ' ') + "é");
    EXPECT_EQ(lines[3], "a b");  // inside a line too, 0xFF is a plain blank
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[24], "end");
    const std::string text = host::screenText(m);
    EXPECT_EQ(text.rfind("Hi\n  ╔═╗ ☺\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("\n\nend\n"));
}

TEST(ScreenText, FollowsTheGeometryAndTheTextSegment) {
    test::TestMachine t;
    pc::Machine& m = t.machine;
    blankPage(m, 0xB800);
    blankPage(m, 0xB000);
    m.vga().columns = 40;
    m.vga().rows = 50;
    putText(m, 0xB800, 40, 0, 1, {'r', 'o', 'w', '2'});
    putText(m, 0xB800, 40, 0, 49, {'l', 'a', 's', 't'});
    std::vector<std::string> lines = host::screenLines(m);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[1], "row2");
    EXPECT_EQ(lines[49], "last");

    m.vga().videoMode = 7;  // monochrome text lives at B000
    m.vga().columns = 80;
    m.vga().rows = 25;
    putText(m, 0xB000, 80, 0, 0, {'m', 'o', 'n', 'o'});
    lines = host::screenLines(m);
    ASSERT_EQ(lines.size(), 25u);
    // B800 still holds the earlier texts. Read from there, this row would show "row2" at column
    // 40.
    EXPECT_EQ(lines[0], "mono");
    EXPECT_EQ(lines[1], "");
}

}  // namespace
