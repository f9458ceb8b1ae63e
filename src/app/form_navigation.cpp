// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/application_form.h"

namespace {

// Works out which field comes next on the form. Down and Up go round in a ring, Forward ends the
// form after the last field, and the days field is stepped over unless the role is Courier.
bool visited(int field, int16_t role) {
    return field != fieldDays || role == roleCourier;
}

int following(int field, int16_t role) {
    // From field 9 a non-Courier passes 10, the days field, and lands on 11.
    do field = field == fieldLast ? fieldHandle : field + 1;
    while (!visited(field, role));
    return field;
}

int preceding(int field, int16_t role) {
    do field = field == fieldHandle ? fieldLast : field - 1;
    while (!visited(field, role));
    return field;
}

}  // namespace

int nextFormField(int current, FieldExit exit, int16_t role) {
    switch (exit) {
        case FieldExit::Down:
            return following(current, role);
        case FieldExit::Up:
            // Up from a board's name skips the NUP of the board above and lands on its number.
            for (int board = 1; board < 3; ++board) {
                // The second board's name, field 19, goes to 17 instead of 18.
                if (current == boardField(board, boardNameColumn)) {
                    return boardField(board - 1, boardNumberColumn);
                }
            }
            return preceding(current, role);
        case FieldExit::Forward:
            break;
    }
    return current == fieldLast ? formFinished : following(current, role);
}
