// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/application_form.h"

#include "ui/primitives.h"

namespace {

// Gives the form's fields their places on the screen, draws them and runs the editing from one to
// the next. setUp() comes first, show() once the role is chosen, and fillIn() last, since the days
// field gets its place only in show(). Drawing and editing go by field number, which fieldAt()
// turns into the object; nextFormField() picks the number that follows.
constexpr int kForeground = 15, kBackground = 0;

// An edit that ended with neither Down nor Up counts as Forward, so fillIn() has a direction in
// every case.
FieldExit exitOf(const TextFieldClass& field) {
    return field.downPressed() ? FieldExit::Down
           : field.upPressed() ? FieldExit::Up
                               : FieldExit::Forward;
}

TextFieldClass& fieldAt(ApplicationForm& form, int field) {
    switch (field) {
        case fieldHandle:
            return form.handle;
        case fieldRealName:
            return form.realName;
        case fieldVoiceArea:
            return form.voiceArea;
        case fieldVoiceExchange:
            return form.voiceExchange;
        case fieldVoiceNumber:
            return form.voiceNumber;
        case fieldDataArea:
            return form.dataArea;
        case fieldDataExchange:
            return form.dataExchange;
        case fieldDataNumber:
            return form.dataNumber;
        case fieldPastGroups:
            return form.pastGroups;
        case fieldPresentGroups:
            return form.presentGroups;
        case fieldDays:
            return form.days;
        case fieldReason1:
            return form.reason1;
        case fieldReason2:
            return form.reason2;
        case fieldReason3:
            return form.reason3;
        default:
            break;
    }
    // Board fields run in groups of five: field 21 is 7 past fieldFirstBoard (14), so 7 / 5 gives
    // board 1 and 7 % 5 gives column 2, which is boardExchange[1]. The number must lie between 0
    // and fieldLast; formFinished would index before the arrays.
    const int board = (field - fieldFirstBoard) / 5;
    switch ((field - fieldFirstBoard) % 5) {
        case boardNameColumn:
            return form.boardName[board];
        case boardAreaColumn:
            return form.boardArea[board];
        case boardExchangeColumn:
            return form.boardExchange[board];
        case boardNumberColumn:
            return form.boardNumber[board];
        default:
            return form.boardNup[board];
    }
}

void placeText(TextFieldClass& field, int column, int row, int width, int upperCase) {
    field.setUp(column, row, width, upperCase);
    field.setColours(kForeground, kBackground);
}

void placeNumber(NumberFieldClass& field, int column, int row, int digits) {
    field.setUp(column, row, digits, 0);
    field.setColours(kForeground, kBackground);
}

}  // namespace

void ApplicationForm::setUp() {
    placeText(handle, 15, 4, 20, 0);
    placeText(realName, 15, 5, 20, 1);
    placeNumber(voiceArea, 16, 6, 3);
    placeNumber(voiceExchange, 21, 6, 3);
    placeNumber(voiceNumber, 25, 6, 4);
    placeNumber(dataArea, 16, 7, 3);
    placeNumber(dataExchange, 21, 7, 3);
    placeNumber(dataNumber, 25, 7, 4);
    placeText(pastGroups, 32, 8, 30, 0);
    placeText(presentGroups, 32, 9, 30, 0);
    placeText(reason1, 32, 11, 47, 0);
    placeText(reason2, 32, 12, 47, 0);
    placeText(reason3, 32, 13, 47, 0);
    for (int board = 0; board < 3; ++board) {
        const int row = 17 + board;
        placeText(boardName[board], 13, row, 20, 0);
        placeNumber(boardArea[board], 38, row, 3);
        placeNumber(boardExchange[board], 43, row, 3);
        placeNumber(boardNumber[board], 47, row, 4);
        placeText(boardNup[board], 55, row, 15, 1);
    }
}

void ApplicationForm::show(int16_t role) {
    const bool courier = role == roleCourier;
    // setUp() runs before the role is known, so a Courier's days field gets its place here.
    if (courier) placeNumber(days, 32, 10, 1);
    for (int field = fieldHandle; field < fieldCount; ++field) {
        // For the other roles the days field has been given no place, so it must not be drawn.
        if (field != fieldDays) fieldAt(*this, field).draw();
    }
    if (courier) days.draw();
    cursorOn();
}

void ApplicationForm::fillIn(int16_t role) {
    int current = fieldHandle;
    // Only Forward from the last field gives formFinished; Down there wraps to the handle and
    // editing goes on.
    while (current != formFinished) {
        TextFieldClass& field = fieldAt(*this, current);
        field.edit();
        current = nextFormField(current, exitOf(field), role);
    }
}
