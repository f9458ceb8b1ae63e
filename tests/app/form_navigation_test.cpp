// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "app/application_form.h"

namespace {

// Checks the order in which the cursor visits the form's fields. nextFormField is given the
// current field, the way it was left and the applicant's role, and returns the next field or
// formFinished. A table checks single moves, mostly where the path branches or wraps, and two
// walks then follow Forward and Down from the handle to find skipped or repeated fields. The role
// matters because only the courier's path passes through fieldDays.
constexpr int16_t kCoder = 1, kCourier = 2;

struct Move {
    int from;
    FieldExit exit;
    int16_t role;
    int to;
};

class FormNavigation : public testing::TestWithParam<Move> {};

TEST_P(FormNavigation, GoesWhereTheApplicantExpects) {
    const Move& m = GetParam();
    EXPECT_EQ(nextFormField(m.from, m.exit, m.role), m.to);
}

// Boards are numbered from 1 here, as on the screen, while boardField counts from 0: board(3, c)
// is boardField(2, c).
constexpr int board(int b, BoardColumn c) {
    return boardField(b - 1, c);
}
using enum FieldExit;

// Down and Forward part ways at the NUP of board 3: Down wraps round to the handle, Forward
// finishes the form.
INSTANTIATE_TEST_SUITE_P(
    TheWholeGraph, FormNavigation,
    testing::Values(Move{fieldHandle, Down, kCoder, fieldRealName},
                    Move{fieldHandle, Forward, kCoder, fieldRealName},
                    Move{fieldHandle, Up, kCoder, board(3, boardNupColumn)},
                    Move{fieldVoiceNumber, Down, kCoder, fieldDataArea},
                    Move{fieldDataArea, Up, kCoder, fieldVoiceNumber},
                    Move{fieldPastGroups, Up, kCoder, fieldDataNumber},
                    Move{fieldPresentGroups, Down, kCoder, fieldReason1},
                    Move{fieldPresentGroups, Forward, kCoder, fieldReason1},
                    Move{fieldPresentGroups, Down, kCourier, fieldDays},
                    Move{fieldPresentGroups, Forward, kCourier, fieldDays},
                    Move{fieldDays, Down, kCourier, fieldReason1},
                    Move{fieldDays, Forward, kCourier, fieldReason1},
                    Move{fieldDays, Up, kCourier, fieldPresentGroups},
                    Move{fieldReason1, Up, kCoder, fieldPresentGroups},
                    Move{fieldReason1, Up, kCourier, fieldDays},
                    Move{fieldReason3, Down, kCoder, board(1, boardNameColumn)},
                    Move{board(1, boardNameColumn), Up, kCoder, fieldReason3},
                    Move{board(1, boardAreaColumn), Down, kCoder, board(1, boardExchangeColumn)},
                    Move{board(1, boardNumberColumn), Up, kCoder, board(1, boardExchangeColumn)},
                    Move{board(1, boardNupColumn), Down, kCoder, board(2, boardNameColumn)},
                    Move{board(1, boardNupColumn), Forward, kCoder, board(2, boardNameColumn)},
                    Move{board(1, boardNupColumn), Up, kCoder, board(1, boardNumberColumn)},
                    // Up from a board's name skips the NUP of the board above.
                    Move{board(2, boardNameColumn), Up, kCoder, board(1, boardNumberColumn)},
                    Move{board(3, boardNameColumn), Up, kCourier, board(2, boardNumberColumn)},
                    Move{board(2, boardNupColumn), Forward, kCoder, board(3, boardNameColumn)},
                    Move{board(3, boardNupColumn), Down, kCoder, fieldHandle},
                    Move{board(3, boardNupColumn), Up, kCoder, board(3, boardNumberColumn)},
                    Move{board(3, boardNupColumn), Forward, kCoder, formFinished},
                    Move{board(3, boardNupColumn), Forward, kCourier, formFinished}));

TEST(FormNavigationWalk, EnterFromTheStartEndsAfterEveryVisitedField) {
    for (int16_t role : {kCoder, kCourier}) {
        int current = fieldHandle, presses = 0;
        while (current != formFinished) {
            current = nextFormField(current, FieldExit::Forward, role);
            ++presses;
        }
        // The last press, the one that returns formFinished, is counted too, so the total equals
        // the number of fields. Three boards of five columns make 15 and the rest of the form 13,
        // together 28; fieldDays makes it 29 for the courier.
        EXPECT_EQ(presses, role == kCourier ? 29 : 28);
    }
}

TEST(FormNavigationWalk, DownCyclesThroughEveryFieldAndBack) {
    int current = fieldHandle, steps = 0;
    // The walk starts on the field that ends it, so the condition has to be tested after the move.
    do {
        current = nextFormField(current, FieldExit::Down, kCoder);
        ++steps;
        ASSERT_NE(current, fieldDays);
    } while (current != fieldHandle);
    // A field left out of the cycle would lower this count, even though the walk still came back
    // to the handle.
    EXPECT_EQ(steps, 28);
}

}  // namespace
