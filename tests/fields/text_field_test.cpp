// SPDX-License-Identifier: GPL-2.0-or-later
#include "fields/text_field.h"

#include <string>

#include "field_fixture.h"

namespace fields_test {
namespace {

using namespace test;

// Exercises the plain text field: what keys do to its text, cells and cursor, how it draws, erases
// and beeps, which keys or clicks end an edit, and when the mouse is over it. The key table sets
// up a field, may give it a text, queues keys with a closing Enter and calls edit(). Text, cursor
// and drawn state stay in the field after edit() returns, so several tests edit twice or change
// the text in between. The screen is read from the machine's text memory, apart from the field's
// own text, because the two can differ.
constexpr int kColumn = 10, kRow = 5;

struct TextCase {
    const char* name;
    int width;
    int upperCase;
    const char* initialText;  // setText before editing, or nullptr
    std::vector<uint16_t> keys;
    const char* text;
    const char* cells;  // the field's cells after the edit
    // Counted on the screen from column 10: behind a text of three characters it is 13. In a full
    // field it stays on the last cell, so "abc" in three cells gives 12.
    int cursor;         // screen column of the cursor
    int beeps;
};

class TextFieldKeys : public FieldTestOf<::testing::TestWithParam<TextCase>> {};

TEST_P(TextFieldKeys, EditShowsTextCursorAndBeeps) {
    const TextCase& c = GetParam();
    TextFieldClass field;
    // With upperCase set, typed letters are raised and other characters stay: ab1-c becomes AB1-C.
    field.setUp(kColumn, kRow, c.width, c.upperCase);
    if (c.initialText != nullptr) field.setText(c.initialText);
    press(c.keys + std::vector<uint16_t>{kEnter});
    field.edit();

    EXPECT_STREQ(field.text(), c.text);
    // Compares the full width, so characters left over from a longer text would show.
    EXPECT_EQ(tm.textAt(kColumn, kRow, c.width), c.cells);
    for (int i = 0; i < c.width; ++i) EXPECT_EQ(tm.attrAt(kColumn + i, kRow), 0x1E) << i;
    EXPECT_EQ(cursorColumn(), c.cursor);
    EXPECT_EQ(cursorRow(), kRow);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(field.enterPressed(), 1);
}

// In a full field the cursor stands on the last character, not behind it. Backspace takes the one
// before the cursor, so "abc" in three cells loses its b, becomes "ac" and leaves the cursor in
// column 11. With a text set beforehand, a first letter replaces it, even after a cursor key,
// while a blank, Backspace, Del or a cursor key works on the text itself, starting at its end: a
// blank after "hello" gives "hello " with the cursor in column 10 + 6 = 16.
const TextCase kTextCases[] = {
    {"Typed", 5, 0, nullptr, keysOf("abc"), "abc", "abc  ", 13, 0},
    {"UpperCaseLettersOnly", 5, 1, nullptr, keysOf("ab1-c"), "AB1-C", "AB1-C", 14, 0},
    {"LowerCaseKept", 5, 0, nullptr, keysOf("aB"), "aB", "aB   ", 12, 0},
    {"FullFieldBeeps", 3, 0, nullptr, keysOf("abcd"), "abc", "abc", 12, 1},
    {"EndOnFullFieldStays", 3, 0, nullptr, keysOf("abc", {kEnd}), "abc", "abc", 12, 0},
    {"BackspaceOnEmptyBeeps", 5, 0, nullptr, {kBackspace}, "", "     ", 10, 1},
    {"DelOnEmptyBeeps", 5, 0, nullptr, {kDel}, "", "     ", 10, 1},
    {"RightStopsAfterText", 5, 0, nullptr, keysOf("abc", {kRight}), "abc", "abc  ", 13, 0},
    {"HomeThenInsert", 5, 0, nullptr, keysOf("abc", {kHome, key('x')}), "xabc", "xabc ", 11, 0},
    {"LeftThenInsert", 5, 0, nullptr, keysOf("ac", {kLeft, key('b')}), "abc", "abc  ", 12, 0},
    {"LeftStopsAtFirstCell", 5, 0, nullptr, keysOf("ab", {kLeft, kLeft, kLeft}), "ab", "ab   ", 10,
     0},
    {"EndAfterHome", 5, 0, nullptr, keysOf("ab", {kHome, kEnd}), "ab", "ab   ", 12, 0},
    {"DelUnderCursor", 5, 0, nullptr, keysOf("abcd", {kHome, kRight, kDel}), "acd", "acd  ", 11, 0},
    {"DelBeyondTextBeeps", 5, 0, nullptr, keysOf("ab", {kDel}), "ab", "ab   ", 12, 1},
    {"BackspaceInside", 5, 0, nullptr, keysOf("abcd", {kHome, kRight, kBackspace}), "bcd", "bcd  ",
     10, 0},
    {"BackspaceAtEnd", 5, 0, nullptr, keysOf("abc", {kBackspace}), "ab", "ab   ", 12, 0},
    {"BackspaceOnFullFieldTakesOneBefore", 3, 0, nullptr, keysOf("abc", {kBackspace}), "ac", "ac ",
     11, 0},
    {"BackspaceOnFirstCellBeeps", 5, 0, nullptr, keysOf("ab", {kHome, kBackspace}), "ab", "ab   ",
     10, 1},
    {"OtherExtendedKeysDoNothing", 5, 0, nullptr, keysOf("ab", {kIns, kPgUp, kPgDn, 0x3B00}), "ab",
     "ab   ", 12, 0},
    {"ControlAndHighBytesAreTyped",
     5,
     0,
     nullptr,
     {key('\x01'), key('\x82')},
     "\x01\x82",
     "\x01\x82   ",
     12,
     0},
    {"FirstLetterReplacesSetText", 10, 0, "hello", keysOf("x"), "x", "x         ", 11, 0},
    {"FirstBlankKeepsSetText", 10, 0, "hello", keysOf(" "), "hello ", "hello     ", 16, 0},
    {"FirstBackspaceKeepsSetText", 10, 0, "hello", {kBackspace}, "hell", "hell      ", 14, 0},
    {"FirstDelKeepsSetText", 10, 0, "hello", {kDel}, "hello", "hello     ", 15, 1},
    {"FirstCursorKeyKeepsSetText", 10, 0, "hello", {kLeft}, "hello", "hello     ", 14, 0},
    {"CursorKeyThenLetterStillReplaces",
     10,
     0,
     "hello",
     {kLeft, key('x')},
     "x",
     "x         ",
     11,
     0},
    {"SetTextOverlongKeepsWhatFits", 5, 0, "abcdefgh", {}, "abcde", "abcde", 14, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, TextFieldKeys, ::testing::ValuesIn(kTextCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class TextField : public FieldTest {};

TEST_F(TextField, DrawShowsBlankBarInItsColoursAndStepPutsCursorOnFirstCell) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 6, 0);
    // Spoils the first cell, at offset (4 * 80 + 9) * 2 = 658 in text memory, to prove that the
    // bar really is written.
    tm.machine.memory().write8(0xB8000 + ((kRow - 1) * 80 + kColumn - 1) * 2, 'Z');
    field.step();  // no key: draws and places the cursor
    EXPECT_EQ(tm.textAt(kColumn, kRow, 6), "      ");
    EXPECT_EQ(tm.attrAt(kColumn, kRow), 0x1E);
    EXPECT_EQ(tm.attrAt(kColumn + 5, kRow), 0x1E);
    // The bar ends after six cells and must not colour the seventh.
    EXPECT_NE(tm.attrAt(kColumn + 6, kRow), 0x1E);
    EXPECT_EQ(cursorColumn(), kColumn);
    EXPECT_EQ(field.isDrawn(), 1);
    EXPECT_EQ(field.isBarPainted(), 1);
}

TEST_F(TextField, SetColoursTakeEffectAtTheNextWrite) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 4, 0);
    field.draw();
    // Changes nothing on the screen by itself. The first key typed repaints the bar and the text,
    // and that brings the new colours in.
    field.setColours(15, 4);
    press(keysOf("ab", {kEnter}));
    field.edit();
    // Background 4 in the high digit and foreground 15 in the low one.
    EXPECT_EQ(tm.attrAt(kColumn, kRow), 0x4F);      // rewritten with the text
    EXPECT_EQ(tm.attrAt(kColumn + 3, kRow), 0x4F);  // the bar, repainted by the first key
    // Paints blanks over the text's cells, so the letters vanish from the screen.
    field.paintBar();
    EXPECT_EQ(tm.textAt(kColumn, kRow, 4), "    ");
}

TEST_F(TextField, EraseWritesGreyBlanksAndMarksNotDrawn) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 4, 0);
    field.setText("abcd");
    field.draw();
    // The argument becomes the background: 3 in the high digit with grey, 7, as the foreground
    // gives 0x37.
    field.erase(3);
    EXPECT_EQ(tm.textAt(kColumn, kRow, 4), "    ");
    EXPECT_EQ(tm.attrAt(kColumn, kRow), 0x37);
    EXPECT_EQ(tm.attrAt(kColumn + 3, kRow), 0x37);
    // Erasing clears the drawn mark but leaves the bar mark and the text, so the two marks can
    // differ.
    EXPECT_EQ(field.isDrawn(), 0);
    EXPECT_EQ(field.isBarPainted(), 1);
    EXPECT_STREQ(field.text(), "abcd");
}

TEST_F(TextField, BeepIsTwoTones) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 4, 0);
    press({kBackspace, kEnter});
    field.edit();
    // The closing 0 ends the sound. Only the 440 appears once per beep and in no other role, which
    // is why the fixture counts it.
    EXPECT_EQ(tm.host.tones, (std::vector<unsigned>{440, 880, 0}));
}

struct ExitCase {
    const char* name;
    uint16_t key;
    // The expected flags, in the order the table's rows list them after the key.
    int enter, esc, tab, up, down;
};

class TextFieldExit : public FieldTestOf<::testing::TestWithParam<ExitCase>> {};

TEST_P(TextFieldExit, EditEndsWithExactlyOneFlag) {
    const ExitCase& c = GetParam();
    TextFieldClass field;
    field.setUp(kColumn, kRow, 5, 0);
    // The b and the Enter after the exit key are bait: an edit that went on would take them and
    // change the text or the flags.
    press({key('a'), c.key, key('b'), kEnter});
    field.edit();
    EXPECT_STREQ(field.text(), "a");  // nothing after the exit key was read
    EXPECT_EQ(field.enterPressed(), c.enter);
    EXPECT_EQ(field.escPressed(), c.esc);
    EXPECT_EQ(field.tabPressed(), c.tab);
    EXPECT_EQ(field.upPressed(), c.up);
    EXPECT_EQ(field.downPressed(), c.down);
}

// Tab is among the keys that end this edit, while a number field notes it and carries on.
const ExitCase kExitCases[] = {
    {"Enter", kEnter, 1, 0, 0, 0, 0}, {"Esc", kEsc, 0, 1, 0, 0, 0},   {"Tab", kTab, 0, 0, 1, 0, 0},
    {"Up", kUp, 0, 0, 0, 1, 0},       {"Down", kDown, 0, 0, 0, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Keys, TextFieldExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TextField, NextEditClearsFlagsAndResumesTextAndCursor) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 5, 0);
    // Leaves "ac" with the cursor on the c in column 11, so the next edit must insert the b
    // between them.
    press({key('a'), key('c'), kLeft, kUp});
    field.edit();
    press({key('b'), kEnter});
    field.edit();
    EXPECT_EQ(field.upPressed(), 0);
    EXPECT_EQ(field.enterPressed(), 1);
    EXPECT_STREQ(field.text(), "abc");
    EXPECT_EQ(cursorColumn(), kColumn + 2);
}

TEST_F(TextField, EditOrClickEndsOnLeftButtonAloneBeforeReading) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 5, 0);
    // Both keys wait in the keyboard's buffer through the first call, which must leave them there
    // for the second.
    tm.type("a");
    tm.press({kEnter});
    // Bit 0 is the left button and bit 1 the right, so 1 is left alone and 3 is both.
    tm.machine.mouse().buttons = 1;
    field.editOrClick();
    EXPECT_STREQ(field.text(), "");
    EXPECT_EQ(field.enterPressed(), 0);

    tm.machine.mouse().buttons = 3;  // left and right together is no click
    field.editOrClick();
    EXPECT_STREQ(field.text(), "a");
    EXPECT_EQ(field.enterPressed(), 1);
}

TEST_F(TextField, SetTextKeepsAtMostEightyCharacters) {
    TextFieldClass field;
    // As wide as the screen, so that the limit of 80 and not a narrower field cuts the 100
    // characters.
    field.setUp(1, 3, 80, 0);
    const std::string longText(100, 'q');
    field.setText(longText.c_str());
    EXPECT_EQ(std::string(field.text()), std::string(80, 'q'));
}

TEST_F(TextField, SetTextShorterThanCursorPullsCursorBack) {
    TextFieldClass field;
    field.setUp(kColumn, kRow, 8, 0);
    // Leaves the cursor behind six characters, where "xy" has nothing. Without the pull back, z
    // would land beyond the new text's end.
    press(keysOf("abcdef", {kUp}));
    field.edit();
    field.setText("xy");
    press(keysOf("z", {kEnter}));
    field.edit();  // the field was drawn: the first key after setText types at the text's end
    EXPECT_STREQ(field.text(), "xyz");
    // Typing z rewrites the text's own three cells and not the bar, so the old "def" stays behind
    // it.
    EXPECT_EQ(tm.textAt(kColumn, kRow, 8), "xyzdef  ");  // setText alone writes nothing
}

struct MouseCase {
    const char* name;
    uint8_t mode;
    // In the mouse driver's units, not cells: 8 a cell both ways in 80 columns, but 16 across in
    // 40 columns.
    uint16_t x, y;
    int over;
};

class TextFieldMouse : public FieldTestOf<::testing::TestWithParam<MouseCase>> {};

TEST_P(TextFieldMouse, IsMouseOverCountsCellsOfTheMode) {
    const MouseCase& c = GetParam();
    TextFieldClass field;
    field.setUp(kColumn, kRow, 5, 0);
    // The BIOS keeps the current video mode at 0x449. It is changed after setUp, so the field has
    // to look at it when asked.
    tm.machine.memory().write8(0x449, c.mode);
    tm.machine.mouse().x = c.x;
    tm.machine.mouse().y = c.y;
    EXPECT_EQ(field.isMouseOver(), c.over);
}

// The field covers columns 10 to 14. In mode 3, x 72 / 8 = 9, counted from 0, is column 10, and y
// 32 / 8 = 4 is row 5. The last x inside is 13 * 8 + 7 = 111, and y 40 is already row 6. In mode 1
// the first cell starts at 9 * 16 = 144. Mode 7 gives 0 even at a place that counts in mode 3.
const MouseCase kMouseCases[] = {
    {"FirstCell", 3, 72, 32, 1},
    {"LastCellRightEdge", 3, 13 * 8 + 7, 39, 1},
    {"AfterLastCell", 3, 14 * 8, 32, 0},
    {"BeforeFirstCell", 3, 71, 32, 0},
    {"RowBelow", 3, 72, 40, 0},
    {"FortyColumnMode", 1, 9 * 16, 32, 1},
    {"FortyColumnModeBefore", 1, 9 * 16 - 1, 32, 0},
    {"OtherMode", 7, 72, 32, 0},
};

INSTANTIATE_TEST_SUITE_P(Modes, TextFieldMouse, ::testing::ValuesIn(kMouseCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fields_test
