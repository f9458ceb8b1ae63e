// SPDX-License-Identifier: GPL-2.0-or-later
#include "fields/number_field.h"

#include <string>

#include "field_fixture.h"

namespace fields_test {
namespace {

using namespace test;

// Types into a number field, which shows its text right-aligned and keeps the cursor on its last
// cell, and then reads the text back as numbers. A table feeds keys to edit() and compares text,
// cells and beeps. Further tests cover which keys end the edit, use through a TextFieldClass
// reference, and clicks. The last group sets texts and reads them as int, long and floating point,
// where asking for the kind the field was not set up for puts a message on the top row but still
// returns a value.
constexpr int kColumn = 20, kRow = 7;

struct NumberCase {
    const char* name;
    int digits;
    // Decides whether a point is accepted when typed, and also which of the value readers
    // complain.
    int allowFraction;
    const char* initialText;  // setText before editing, or nullptr
    std::vector<uint16_t> keys;
    const char* text;
    // As wide as digits, with the text at the right: 12 in three cells shows as " 12".
    const char* cells;
    int beeps;
};

class NumberFieldKeys : public FieldTestOf<::testing::TestWithParam<NumberCase>> {};

TEST_P(NumberFieldKeys, EditShowsTextRightAlignedAndBeeps) {
    const NumberCase& c = GetParam();
    NumberFieldClass field;
    field.setUp(kColumn, kRow, c.digits, c.allowFraction);
    if (c.initialText != nullptr) field.setText(c.initialText);
    press(c.keys + std::vector<uint16_t>{kEnter});
    field.edit();

    EXPECT_STREQ(field.text(), c.text);
    // The field's text has no padding, while the screen does, so the two are compared separately.
    EXPECT_EQ(tm.textAt(kColumn, kRow, c.digits), c.cells);
    for (int i = 0; i < c.digits; ++i) EXPECT_EQ(tm.attrAt(kColumn + i, kRow), 0x1E) << i;
    EXPECT_EQ(cursorColumn(), kColumn + c.digits - 1);  // always on the last cell
    EXPECT_EQ(cursorRow(), kRow);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(field.enterPressed(), 1);
}

// When a text was set before, the first key decides its fate. A digit, letter or blank empties the
// field, and of these only the digit is then typed. Backspace empties it too and then beeps,
// having nothing left to remove. Left and Tab keep the text, and Left goes on to remove the last
// digit, so 42 becomes 4. Letters are dropped without a sound, but a digit too many or a refused
// point beeps.
const NumberCase kNumberCases[] = {
    {"Digits", 3, 0, nullptr, keysOf("12"), "12", " 12", 0},
    {"ThreeDigitsFill", 3, 0, nullptr, keysOf("123"), "123", "123", 0},
    {"FourthDigitBeeps", 3, 0, nullptr, keysOf("1234"), "123", "123", 1},
    {"BackspaceShiftsRight", 3, 0, nullptr, keysOf("1234", {kBackspace}), "12", " 12", 1},
    {"LeftRemovesLast", 3, 0, nullptr, keysOf("123", {kLeft}), "12", " 12", 0},
    {"DelRemovesLast", 3, 0, nullptr, keysOf("123", {kDel, kDel}), "1", "  1", 0},
    {"RemoveOnEmptyBeeps", 3, 0, nullptr, {kBackspace, kLeft, kDel}, "", "   ", 3},
    {"MinusAnywhere", 4, 0, nullptr, keysOf("1-2-"), "1-2-", "1-2-", 0},
    {"PointRefusedWithoutFraction", 3, 0, nullptr, keysOf("1.2"), "12", " 12", 1},
    {"PointTwiceWithFraction", 4, 1, nullptr, keysOf("1.5."), "1.5.", "1.5.", 0},
    {"LettersAndBlanksDropped", 3, 0, nullptr, keysOf("1a 2x"), "12", " 12", 0},
    {"HomeEndRightDoNothing", 3, 0, nullptr, keysOf("12", {kHome, kEnd, kRight, kIns}), "12", " 12",
     0},
    {"UpperCaseNotApplied", 3, 0, nullptr, keysOf("7"), "7", "  7", 0},
    {"FirstDigitReplacesSetText", 3, 0, "42", keysOf("9"), "9", "  9", 0},
    {"FirstLetterEmpties", 3, 0, "42", keysOf("a"), "", "   ", 0},
    {"FirstBlankEmpties", 3, 0, "42", keysOf(" "), "", "   ", 0},
    {"FirstBackspaceEmptiesThenBeeps", 3, 0, "42", {kBackspace}, "", "   ", 1},
    {"FirstLeftKeepsAndRemoves", 3, 0, "42", {kLeft}, "4", "  4", 0},
    {"FirstTabKeeps", 3, 0, "42", {kTab}, "42", " 42", 0},
    {"SetTextOverlongKeepsWhatFits", 3, 0, "98765", {}, "987", "987", 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, NumberFieldKeys, ::testing::ValuesIn(kNumberCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class NumberField : public FieldTest {};

TEST_F(NumberField, TabRedrawsAtTheNextStepAndEditGoesOn) {
    NumberFieldClass field;
    field.setUp(kColumn, kRow, 3, 0);
    press(keysOf("5", {kTab}));
    field.step();
    // Takes the Tab: this sets its flag and marks the field as not drawn, but leaves the redraw to
    // the following step.
    field.step();
    EXPECT_EQ(field.tabPressed(), 1);
    EXPECT_EQ(field.isDrawn(), 0);

    // Text memory starts at 0xB8000 with 80 cells a row and two bytes a cell, the character first.
    // Row 7 and 0-based column 21 give (480 + 21) * 2 = 1002, the field's last cell, where the 5
    // stands.
    tm.machine.memory().write8(0xB8000 + ((kRow - 1) * 80 + kColumn + 1) * 2, 'X');
    press({kDown});
    field.edit();
    EXPECT_EQ(tm.textAt(kColumn, kRow, 3), "  5");  // the spoiled cell was drawn again
    EXPECT_EQ(field.downPressed(), 1);
}

TEST_F(NumberField, EditEndsOnUpDownEscAndNotOnTab) {
    const struct {
        uint16_t key;
        int up, down, esc;
    } cases[] = {{kUp, 1, 0, 0}, {kDown, 0, 1, 0}, {kEsc, 0, 0, 1}};
    for (const auto& c : cases) {
        NumberFieldClass field;
        field.setUp(kColumn, kRow, 3, 0);
        // The 2 after Tab shows that the edit went on, and the 3 behind the exit key must stay
        // unread.
        press({key('1'), kTab, key('2'), c.key, key('3'), kEnter});
        field.edit();
        EXPECT_STREQ(field.text(), "12");
        EXPECT_EQ(field.upPressed(), c.up);
        EXPECT_EQ(field.downPressed(), c.down);
        EXPECT_EQ(field.escPressed(), c.esc);
        // The flag set by Tab lasts until the edit returns, although Tab did not end it.
        EXPECT_EQ(field.tabPressed(), 1);
        EXPECT_EQ(field.enterPressed(), 0);
        // All cases share one machine, so the unread 3 and Enter are removed from both the host's
        // queue and the keyboard's buffer. Otherwise the next field would start with them.
        tm.host.keys.clear();
        while (tm.machine.keyboard().pop()) {
        }
    }
}

// A form holds its fields as text fields; each still edits in its own way.
TEST_F(NumberField, DrivenAsATextFieldItEditsAsANumberField) {
    NumberFieldClass number;
    number.setUp(kColumn, kRow, 3, 0);
    // The calls go through the base type on purpose: dropping the letter and carrying on after Tab
    // are the number field's ways, so they must be reached from here too.
    TextFieldClass& field = number;
    press(keysOf("7a", {kTab}) + keysOf("8", {kDown}));
    field.edit();
    EXPECT_STREQ(field.text(), "78");
    EXPECT_EQ(tm.textAt(kColumn, kRow, 3), " 78");
    EXPECT_EQ(cursorColumn(), kColumn + 2);
    EXPECT_EQ(field.downPressed(), 1);
}

TEST_F(NumberField, EditOrClickEndsOnLeftButton) {
    NumberFieldClass field;
    field.setUp(kColumn, kRow, 3, 0);
    // Already waiting when the edit starts, so the empty text shows that the button is looked at
    // before a key is read.
    tm.type("1");
    tm.machine.mouse().buttons = 1;
    field.editOrClick();
    EXPECT_STREQ(field.text(), "");
}

struct ValueCase {
    const char* text;
    // Exactly 16 bits wide: for 9999999999 the low 16 bits are 0xE3FF, which is -7169.
    int16_t intValue;
    int32_t longValue;
    double floatValue;
};

// Reading stops at the first character that does not fit: "1-2" gives 1, and "--3" gives 0 because
// no digit follows the first sign.
TEST_F(NumberField, ValuesReadTheTextAsTheLibraryDoes) {
    const ValueCase cases[] = {
        {"", 0, 0, 0.0},
        {"1-2", 1, 1, 1.0},
        {"-45", -45, -45, -45.0},
        {"--3", 0, 0, 0.0},
        {"007", 7, 7, 7.0},
        {"32767", 32767, 32767, 32767.0},
        // Beyond 16 bits the int keeps the low 16 bits: 99999 - 65536 * 2 = -31073.
        {"99999", -31073, 99999, 99999.0},
        // Beyond 32 bits the long wraps too: 9999999999 - 2 * 2^32 = 1410065407.
        {"9999999999", static_cast<int16_t>(1410065407 & 0xFFFF), 1410065407, 9999999999.0},
    };
    for (const ValueCase& c : cases) {
        NumberFieldClass integer;
        // Ten digits wide, so that the longest text, 9999999999, is not cut by setText.
        integer.setUp(1, 10, 10, 0);
        integer.setText(c.text);
        EXPECT_EQ(integer.intValue(), c.intValue) << c.text;
        EXPECT_EQ(integer.longValue(), c.longValue) << c.text;
        // A second field, because a field without fractions would complain when asked for a
        // floating point value.
        NumberFieldClass fraction;
        fraction.setUp(1, 11, 10, 1);
        fraction.setText(c.text);
        EXPECT_DOUBLE_EQ(fraction.floatValue(), c.floatValue) << c.text;
    }
    // No complaint was made: a complaint would beep and write on row 1, which the fields on rows
    // 10 and 11 leave free.
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(tm.textAt(1, 1, 80), std::string(80, ' '));
}

TEST_F(NumberField, FractionValue) {
    NumberFieldClass field;
    field.setUp(1, 10, 6, 1);
    press(keysOf("-2.5", {kEnter}));
    field.edit();
    EXPECT_DOUBLE_EQ(field.floatValue(), -2.5);
    EXPECT_EQ(beeps(), 0);
}

struct ComplaintCase {
    const char* name;
    int allowFraction;
    // Each reader returns double, so the three value types fit one table. The lambdas capture
    // nothing and so convert to this plain pointer.
    double (*read)(NumberFieldClass&);
    double value;
    const char* message;
    // The message is centred on 80 columns: 36 characters leave 44, half of that is 22, so it
    // starts in column 23. With 37 characters it starts in column 22.
    int startColumn;
};

class NumberFieldComplaint : public FieldTestOf<::testing::TestWithParam<ComplaintCase>> {};

TEST_P(NumberFieldComplaint, WrongKindShowsMessageOnTopRowBeepsAndStillReturns) {
    const ComplaintCase& c = GetParam();
    NumberFieldClass field;
    field.setUp(kColumn, kRow, 5, c.allowFraction);
    // setText takes the point even where typing would refuse it, so the field without fractions
    // also holds 12.5 and returns it whole.
    field.setText("12.5");
    EXPECT_DOUBLE_EQ(c.read(field), c.value);

    const int length = static_cast<int>(std::string(c.message).size());
    EXPECT_EQ(tm.textAt(c.startColumn, 1, length), c.message);
    // A blank just before the message shows that it starts in this column and not earlier.
    EXPECT_EQ(tm.charAt(c.startColumn - 1, 1), ' ');
    EXPECT_EQ(tm.attrAt(c.startColumn, 1), 0x0F);
    EXPECT_EQ(tm.attrAt(c.startColumn + length - 1, 1), 0x0F);
    EXPECT_EQ(beeps(), 1);
}

const ComplaintCase kComplaints[] = {
    {"IntFromFraction", 1, [](NumberFieldClass& f) { return double(f.intValue()); }, 12.0,
     "Cannot return int to float variable!", 23},
    {"LongFromFraction", 1, [](NumberFieldClass& f) { return double(f.longValue()); }, 12.0,
     "Cannot return long to float variable!", 22},
    {"FloatFromInteger", 0, [](NumberFieldClass& f) { return f.floatValue(); }, 12.5,
     "Cannot return float to int variable!", 23},
};

INSTANTIATE_TEST_SUITE_P(Values, NumberFieldComplaint, ::testing::ValuesIn(kComplaints),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fields_test
