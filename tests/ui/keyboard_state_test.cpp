// SPDX-License-Identifier: GPL-2.0-or-later
// Shift keys from the BIOS keyboard flags, the key buffer flush, letters from scan codes.

#include "pc/api/conio.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Sets the BIOS shift flags and queues keys by hand, then checks what the toolkit's keyboard
// functions make of them. The flag and flush tests need the fixture's machine; the scan code tests
// work on bare numbers and so use plain TEST.
class KeyboardStateTest : public UiTest {};

TEST_F(KeyboardStateTest, EachShiftQueryReadsItsOwnBitAfresh) {
    struct Case {
        uint8_t flags;
        int alt, ctrl, leftShift, rightShift;
    };
    // A single flag at a time shows that no query answers for its neighbour's bit, and 0xF0 that
    // the upper four bits count for none of them.
    for (const Case c : {Case{0x00, 0, 0, 0, 0},
                         {0x08, 1, 0, 0, 0},
                         {0x04, 0, 1, 0, 0},
                         {0x02, 0, 0, 1, 0},
                         {0x01, 0, 0, 0, 1},
                         {0xFF, 1, 1, 1, 1},
                         {0xF0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        machine().keyboard().setFlags(c.flags);
        EXPECT_EQ(altDown(), c.alt);
        EXPECT_EQ(ctrlDown(), c.ctrl);
        EXPECT_EQ(leftShiftDown(), c.leftShift);
        EXPECT_EQ(rightShiftDown(), c.rightShift);
    }
}

TEST_F(KeyboardStateTest, FlushKeysDiscardsEveryWaitingKey) {
    pc.type("abc");
    pc.press({test::kUp});
    flushKeys();
    // The host hands keys over only while the machine waits, so both the BIOS buffer and the
    // host's queue have to end empty.
    EXPECT_EQ(machine().keyboard().count(), 0);
    EXPECT_TRUE(pc.host.keys.empty());
}

TEST(ScanToLetterTest, LetterKeysGiveTheirUpperCaseLetter) {
    const char* const rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Codes run on along a keyboard row: 'E' is 16 + 2 = 18.
    const int firstCodes[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; rows[r][i] != '\0'; ++i) {
            EXPECT_EQ(scanToLetter(firstCodes[r] + i), rows[r][i]) << firstCodes[r] + i;
        }
    }
    EXPECT_EQ(scanToLetter(30), 'A');
    EXPECT_EQ(scanToLetter(0x1E1E), 'A');  // only the low byte counts
}

TEST(ScanToLetterTest, OtherScanCodesGiveZero) {
    // 15 and 26, 29 and 39, 43 and 51 are the codes just outside the three letter rows.
    for (int code : {0, 15, 26, 27, 28, 29, 39, 43, 51, 57, 72, 255}) {
        EXPECT_EQ(scanToLetter(code), 0) << code;
    }
}

}  // namespace
}  // namespace ui_test
