// SPDX-License-Identifier: GPL-2.0-or-later
#include "fields/date_field.h"

#include <string>

#include "field_fixture.h"

namespace fields_test {
namespace {

using namespace test;

// Types into a date field of eight cells, two of them fixed slashes, and checks the text, the
// cursor, the beeps and the verdict on the date. A case sets the field up, optionally gives it a
// text, queues keys and calls edit(), which returns on Enter or Esc. Enter also checks the date
// and stores the verdict; isValid() reports that verdict later and beeps if it is bad. The field
// keeps its text, cursor and verdict between edits, which several tests use by calling edit()
// again on the same field.
constexpr int kColumn = 30, kRow = 9;
// The eight cells cover columns 30 to 37, with the slashes in columns 32 and 35.
constexpr int kLast = kColumn + 7;

std::vector<uint16_t> backspaces(int n) {
    // Parentheses matter here: they ask for n copies, while braces would make a list of the two
    // values n and kBackspace.
    return std::vector<uint16_t>(n, kBackspace);
}

struct DateCase {
    const char* name;
    const char* initialText;  // setText before editing, or nullptr
    std::vector<uint16_t> keys;
    const char* text;
    int cursor;
    // Counted by the 440 tone that opens a beep, so one beep counts once although it sounds two
    // tones.
    int beeps;
};

class DateFieldKeys : public FieldTestOf<::testing::TestWithParam<DateCase>> {};

TEST_P(DateFieldKeys, EditShowsTextCursorAndBeeps) {
    const DateCase& c = GetParam();
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    // The text goes in after setUp, which puts the bare mask there.
    if (c.initialText != nullptr) field.setText(c.initialText);
    // The closing Enter ends edit() and is not part of the case's own keys.
    press(c.keys + std::vector<uint16_t>{kEnter});
    field.edit();

    EXPECT_STREQ(field.text(), c.text);
    EXPECT_EQ(tm.textAt(kColumn, kRow, 8), c.text);
    // Covers the slashes too. In a text mode attribute the high digit is the background and the
    // low one the foreground, so 0x1E is yellow on blue.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tm.attrAt(kColumn + i, kRow), 0x1E) << i;
    EXPECT_EQ(cursorColumn(), c.cursor);
    EXPECT_EQ(cursorRow(), kRow);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(field.enterPressed(), 0);  // Enter ends the edit without a flag
    EXPECT_EQ(field.escPressed(), 0);
}

// After six digits the cursor rests on the last cell, which is filled. The first Backspace
// therefore blanks that cell without moving, and the later ones step left first and jump the
// slashes: columns 37, 36, 34, 33, 31, 30, and then a beep. Unlike in the other fields, a first
// digit does not replace a text given by setText: it meets a digit, beeps, and the cursor goes to
// the last cell.
const DateCase kDateCases[] = {
    {"BareMask", nullptr, {}, "  /  /  ", kColumn, 0},
    {"FirstDigit", nullptr, keysOf("0"), "0 /  /  ", kColumn + 1, 0},
    {"CursorSkipsFirstSlash", nullptr, keysOf("05"), "05/  /  ", kColumn + 3, 0},
    {"CursorSkipsSecondSlash", nullptr, keysOf("0521"), "05/21/  ", kColumn + 6, 0},
    {"FullDateEndsOnLastCell", nullptr, keysOf("052191"), "05/21/91", kLast, 0},
    {"SeventhDigitBeeps", nullptr, keysOf("0521918"), "05/21/91", kLast, 1},
    {"BackspaceBlanksLastInPlace", nullptr, keysOf("052191") + backspaces(1), "05/21/9 ", kLast, 0},
    {"SecondBackspaceStepsBack", nullptr, keysOf("052191") + backspaces(2), "05/21/  ", kColumn + 6,
     0},
    {"BackspaceJumpsSecondSlash", nullptr, keysOf("052191") + backspaces(3), "05/2 /  ",
     kColumn + 4, 0},
    {"BackspaceToCellFour", nullptr, keysOf("052191") + backspaces(4), "05/  /  ", kColumn + 3, 0},
    {"BackspaceFromCellFourLandsOnCellTwo", nullptr, keysOf("052191") + backspaces(5), "0 /  /  ",
     kColumn + 1, 0},
    {"BackspaceToFirstCell", nullptr, keysOf("052191") + backspaces(6), "  /  /  ", kColumn, 0},
    {"BackspaceOnFirstCellBeeps", nullptr, keysOf("052191") + backspaces(7), "  /  /  ", kColumn,
     1},
    {"LeftActsAsBackspace", nullptr, keysOf("052191", {kLeft, kLeft}), "05/21/  ", kColumn + 6, 0},
    {"DelBlanksUnderCursor", nullptr, keysOf("052191", {kDel}), "05/21/9 ", kLast, 0},
    {"DelThenRetype", nullptr, keysOf("052191", {kDel, key('5')}), "05/21/95", kLast, 0},
    {"DigitOnDigitBeepsAndGoesToLastCell", "05/21/91", keysOf("1"), "05/21/91", kLast, 1},
    {"OtherKeysIgnored", nullptr, keysOf("0a/ 5", {kUp, kDown, kTab, kHome, kEnd, kRight, kIns}),
     "05/  /  ", kColumn + 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, DateFieldKeys, ::testing::ValuesIn(kDateCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct CalendarCase {
    const char* name;
    const char* typed;  // digits, the cursor skips the slashes
    int valid;
};

class DateFieldCalendar : public FieldTestOf<::testing::TestWithParam<CalendarCase>> {};

TEST_P(DateFieldCalendar, EnterValidatesAndIsValidBeepsOnlyWhenWrong) {
    const CalendarCase& c = GetParam();
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    // An empty typed string leaves Enter alone, so the bare mask itself gets checked.
    press(keysOf(c.typed, {kEnter}));
    field.edit();
    // Has to come before isValid(), which beeps itself: this shows that the check made by Enter is
    // silent.
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(field.isValid(), c.valid);
    EXPECT_EQ(beeps(), c.valid ? 0 : 1);
}

// Year 92 divides by 4 and has a February 29, 91 does not, and 00 counts as a leap year. A blank
// year still passes with 05/21. In "5 21" the blank is ignored, so the digits close up to 52/1 and
// the month is 52.
const CalendarCase kCalendarCases[] = {
    {"LeapDay92", "022992", 1},   {"NoLeapDay91", "022991", 0},
    {"LeapDay00", "022900", 1},   {"Feb28In91", "022891", 1},
    {"April31", "043191", 0},     {"April30", "043091", 1},
    {"June31", "063191", 0},      {"September31", "093191", 0},
    {"November31", "113191", 0},  {"December31Of00", "123100", 1},
    {"January31", "013191", 1},   {"Month13", "130191", 0},
    {"Month00", "001091", 0},     {"Day00", "050091", 0},
    {"Day32", "053291", 0},       {"BareMask", "", 0},
    {"YearLeftBlank", "0521", 1}, {"Month52", "5 21", 0},
};

INSTANTIATE_TEST_SUITE_P(Dates, DateFieldCalendar, ::testing::ValuesIn(kCalendarCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class DateField : public FieldTest {};

TEST_F(DateField, SetUpLeavesBareMaskNotValid) {
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    EXPECT_STREQ(field.text(), "  /  /  ");
    EXPECT_EQ(field.isValid(), 0);
    // The one beep comes from the isValid() call above, as nothing was typed.
    EXPECT_EQ(beeps(), 1);
}

TEST_F(DateField, EscEndsWithoutValidating) {
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    press(keysOf("052191", {kEsc}));
    field.edit();
    EXPECT_EQ(field.escPressed(), 1);
    EXPECT_EQ(field.isValid(), 0);  // a correct date, never checked

    // Enter alone is enough: the text is still 05/21/91 from the edit that Esc ended, and this
    // time it is checked.
    press({kEnter});
    field.edit();
    EXPECT_EQ(field.escPressed(), 0);
    EXPECT_EQ(field.isValid(), 1);

    // The first Backspace blanks the last cell in place and the second steps back to blank the 9.
    press(keysOf("", {kBackspace, kBackspace, kEsc}));
    field.edit();
    EXPECT_STREQ(field.text(), "05/21/  ");
    EXPECT_EQ(field.isValid(), 1);  // kept from the last check
}

TEST_F(DateField, EditResumesWhereTheCursorWasLeft) {
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    press(keysOf("05", {kEnter}));
    field.edit();
    // The cursor was left behind the first slash, in column 33, so these digits become the day.
    press(keysOf("21", {kEnter}));
    field.edit();
    EXPECT_STREQ(field.text(), "05/21/  ");
    EXPECT_EQ(cursorColumn(), kColumn + 6);
}

// Held as a text field, as a form holds its fields, it still takes digits only, skips the
// slashes and checks the date on Enter.
TEST_F(DateField, DrivenAsATextFieldItEditsAsADateField) {
    DateFieldClass date;
    date.setUp(kColumn, kRow);
    TextFieldClass& field = date;
    // The letter is dropped, and Tab and Up neither end the edit nor set a flag, so the six digits
    // arrive in one edit.
    press(keysOf("0a5", {kTab}) + keysOf("21", {kUp}) + keysOf("91", {kEnter}));
    field.edit();
    EXPECT_EQ(tm.textAt(kColumn, kRow, 8), "05/21/91");
    EXPECT_EQ(cursorColumn(), kLast);
    // One sum checks both flags, since either being set would make it positive.
    EXPECT_EQ(field.tabPressed() + field.upPressed(), 0);
    EXPECT_EQ(date.isValid(), 1);
}

TEST_F(DateField, DateNumberIsYearMonthDay) {
    DateFieldClass typed;
    typed.setUp(kColumn, kRow);
    press(keysOf("052191", {kEnter}));
    typed.edit();
    // The parts are put in the order year, month, day: 91, 05, 21 reads as 910521, so later dates
    // of one century give larger numbers.
    EXPECT_EQ(typed.dateNumber(), 910521);

    // No edit or Enter happens in these cases: the number comes from the text as it stands,
    // checked or not.
    const struct {
        const char* text;
        int32_t number;
    } cases[] = {
        {"12/31/00", 1231},   // year 00: leading zeros
        {"05/21/  ", 521},    // a blank year is skipped as leading blanks
        {"05/2 /91", 91052},  // a blank among the digits ends the number there
        {"  /  /  ", 0},
    };
    for (const auto& c : cases) {
        DateFieldClass field;
        field.setUp(kColumn, kRow);
        field.setText(c.text);
        EXPECT_EQ(field.dateNumber(), c.number) << c.text;
    }
}

TEST_F(DateField, SetTextOverlongKeepsEightCells) {
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    field.setText("12/31/1999");
    // The cut leaves the first two digits of 1999, so the year becomes 19 and the number starts
    // with 19.
    EXPECT_STREQ(field.text(), "12/31/19");
    EXPECT_EQ(field.dateNumber(), 191231);
}

TEST_F(DateField, ShortSetTextIsNeverEditedPastItsEnd) {
    DateFieldClass field;
    field.setUp(kColumn, kRow);
    field.setText("1");
    // Typing, Backspace and Del are tried in turn on a text of one character, far shorter than the
    // mask. What counts is that its length stays 1.
    press(keysOf("9", {kBackspace, kDel, key('7'), kEnter}));
    field.edit();
    EXPECT_EQ(std::string(field.text()).size(), 1u);
    EXPECT_EQ(field.isValid(), 0);
}

}  // namespace
}  // namespace fields_test
