// SPDX-License-Identifier: GPL-2.0-or-later
// What every kind of field does the same way, through the step they share: the key waits
// while Alt is held, and the loop that only Enter or Esc ends.

#include <functional>
#include <memory>
#include <string>

#include "field_fixture.h"
#include "fields/number_field.h"
#include "fields/text_field.h"

namespace fields_test {
namespace {

using namespace test;

constexpr int kColumn = 10, kRow = 5;

struct KindCase {
    const char* name;
    std::function<std::unique_ptr<TextFieldClass>()> make;
    const char* cellsWithFour;  // the field's cells once "4" is typed
    uint16_t endKey;            // Enter or Esc
};

std::unique_ptr<TextFieldClass> textField() {
    auto field = std::make_unique<TextFieldClass>();
    field->setUp(kColumn, kRow, 5, 0);
    return field;
}

std::unique_ptr<TextFieldClass> numberField() {
    auto field = std::make_unique<NumberFieldClass>();
    field->setUp(kColumn, kRow, 3, 0);
    return field;
}

class FieldStep : public FieldTestOf<::testing::TestWithParam<KindCase>> {};

TEST_P(FieldStep, KeyIsNotReadWhileAltIsHeld) {
    const KindCase& c = GetParam();
    const auto field = c.make();
    const int cells = static_cast<int>(std::string(c.cellsWithFour).size());
    tm.type("4");
    tm.machine.keyboard().setFlags(8);
    for (int i = 0; i < 3; ++i) field->step();
    EXPECT_STREQ(field->text(), "");
    EXPECT_EQ(tm.machine.keyboard().count(), 1);
    EXPECT_EQ(tm.textAt(kColumn, kRow, cells), std::string(cells, ' '));

    tm.machine.keyboard().setFlags(0);
    field->step();
    EXPECT_STREQ(field->text(), "4");
    EXPECT_EQ(tm.textAt(kColumn, kRow, cells), c.cellsWithFour);
}

TEST_P(FieldStep, EditUntilEnterOrEscGoesOnPastTabUpAndDown) {
    const KindCase& c = GetParam();
    const auto field = c.make();
    press({key('1'), kTab, kUp, kDown, key('2'), c.endKey});
    field->editUntilEnterOrEsc();
    EXPECT_STREQ(field->text(), "12");
    EXPECT_EQ(field->escPressed(), c.endKey == kEsc ? 1 : 0);
    EXPECT_EQ(field->enterPressed(), c.endKey == kEnter ? 1 : 0);
    EXPECT_EQ(field->tabPressed(), 1);
}

const KindCase kKinds[] = {
    {"Text", textField, "4    ", kEsc},
    {"Number", numberField, "  4", kEnter},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FieldStep, ::testing::ValuesIn(kKinds),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fields_test
