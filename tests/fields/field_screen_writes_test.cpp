// SPDX-License-Identifier: GPL-2.0-or-later
// Every write of a field into text memory waits for the vertical retrace first (no snow on the
// screen) and hides a shown mouse pointer around it (the driver would put the cells under the
// pointer back over the new ones).

#include <string>

#include "field_fixture.h"
#include "fields/number_field.h"
#include "ui/mouse.h"

namespace fields_test {
namespace {

using namespace test;

constexpr int kColumn = 20, kRow = 7;

struct WriteCase {
    const char* name;
    bool number;                 // a number field, else a text field
    const char* before;          // the text before the keys
    std::vector<uint16_t> keys;  // pressed, each then handled by one step
    const char* cells;           // the field on the screen afterwards
    int retraceWaits;            // for the keys' writes
    int hides;                   // each followed by its show
};

class FieldScreenWrites : public FieldTestOf<::testing::TestWithParam<WriteCase>> {
  protected:
    void recordFromNow() {
        tm.machine.interrupts.clear();
        tm.machine.ports.clear();
        tm.machine.recordInterrupts = true;
        tm.machine.recordPorts = true;
    }
    std::vector<uint16_t> mouseFunctions() const {
        std::vector<uint16_t> functions;
        for (const pc::InterruptCall& call : tm.machine.interrupts)
            if (call.number == 0x33) functions.push_back(call.in.x.ax);
        return functions;
    }
    int retraceWaitsEnded() const {
        int ended = 0;
        for (const pc::PortAccess& access : tm.machine.ports)
            if (!access.write && access.port == 0x3DA && (access.value & 0x08) != 0) ++ended;
        return ended;
    }
    static std::vector<uint16_t> hideShowPairs(int n) {
        std::vector<uint16_t> functions;
        for (int i = 0; i < n; ++i) functions.insert(functions.end(), {2, 1});
        return functions;
    }
};

TEST_P(FieldScreenWrites, EachWriteWaitsForTheRetraceWithThePointerHidden) {
    const WriteCase& c = GetParam();
    NumberFieldClass numberField;
    TextFieldClass textField;
    globalMouse.enable();
    if (c.number) {
        numberField.setUp(kColumn, kRow, 6, 0);
        numberField.setText(c.before);
    } else {
        textField.setUp(kColumn, kRow, 6, 0);
        textField.setText(c.before);
    }

    recordFromNow();
    if (c.number)
        numberField.draw();
    else
        textField.draw();
    // The first draw: the blank bar, then the text, each after its own retrace.
    EXPECT_EQ(retraceWaitsEnded(), 2);
    EXPECT_EQ(mouseFunctions(), hideShowPairs(1));

    recordFromNow();
    for (uint16_t key : c.keys) {
        press({key});
        if (c.number)
            numberField.step();
        else
            textField.step();
    }
    EXPECT_EQ(tm.textAt(kColumn, kRow, 6), c.cells);
    EXPECT_EQ(retraceWaitsEnded(), c.retraceWaits);
    EXPECT_EQ(mouseFunctions(), hideShowPairs(c.hides));
    EXPECT_EQ(globalMouse.visible, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldScreenWrites,
    // The first key typed clears the field: the bar and the (empty) text are drawn again, two
    // writes, before the key's own.
    ::testing::Values(
        WriteCase{"TextTyped", false, "", keysOf("abc"), "abc   ", 5, 4},
        WriteCase{"TextInserted", false, "", keysOf("ac", {kLeft, key('b')}), "abc   ", 5, 4},
        WriteCase{"TextBackspace", false, "", keysOf("abc", {kBackspace, kBackspace}), "a     ", 7,
                  6},
        WriteCase{"TextDeleted", false, "", keysOf("abc", {kHome, kDel}), "bc    ", 6, 5},
        WriteCase{"TextCursorMovesOnly", false, "abc", {kLeft, kHome, kEnd}, "abc   ", 0, 0},
        WriteCase{"NumberTyped", true, "", keysOf("42"), "    42", 4, 3},
        WriteCase{"NumberBackspace", true, "", keysOf("123", {kBackspace}), "    12", 6, 5}),
    [](const ::testing::TestParamInfo<WriteCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace fields_test
