// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The application form: 29 fields over the form screen's brackets, and the way the applicant
// moves between them.

#include "fields/number_field.h"
#include "fields/text_field.h"

// The fields in navigation order; the days field is visited only by a Courier.
enum FormField {
    fieldHandle,
    fieldRealName,
    fieldVoiceArea,
    fieldVoiceExchange,
    fieldVoiceNumber,
    fieldDataArea,
    fieldDataExchange,
    fieldDataNumber,
    fieldPastGroups,
    fieldPresentGroups,
    fieldDays,
    fieldReason1,
    fieldReason2,
    fieldReason3,
    fieldFirstBoard,  // then name, area code, exchange, number, NUP for each of the 3 boards
    fieldCount = fieldFirstBoard + 15,
    fieldLast = fieldCount - 1,  // board 3 NUP
    formFinished = -1,
};

enum BoardColumn {
    boardNameColumn,
    boardAreaColumn,
    boardExchangeColumn,
    boardNumberColumn,
    boardNupColumn
};

constexpr int boardField(int board, BoardColumn column) {
    return fieldFirstBoard + 5 * board + column;
}

constexpr int16_t roleCourier = 2;

enum class FieldExit { Down, Up, Forward };  // Forward: Enter, Esc, or Tab in a text field

// Where the form goes from `current` when its edit ended with `exit`.
int nextFormField(int current, FieldExit exit, int16_t role);

// The fields, created together and destroyed in reverse order. The five board columns are
// arrays of three, element i for board i + 1.
struct ApplicationForm {
    TextFieldClass handle;
    TextFieldClass realName;
    NumberFieldClass voiceArea, voiceExchange, voiceNumber;
    NumberFieldClass dataArea, dataExchange, dataNumber;
    TextFieldClass pastGroups, presentGroups;
    NumberFieldClass days;
    TextFieldClass reason1, reason2, reason3;
    TextFieldClass boardName[3];
    NumberFieldClass boardArea[3], boardExchange[3], boardNumber[3];
    TextFieldClass boardNup[3];

    // Places every field but the days field; nothing is drawn.
    void setUp();
    // After the role menu: the Courier's days field, every field drawn, the cursor on.
    void show(int16_t role);
    // Edits field after field until the applicant leaves the last one forwards.
    void fillIn(int16_t role);
};
