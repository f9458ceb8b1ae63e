// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/application_file.h"

// Letters are set apart by 0xFA, words by two blanks. (The literals are split where a letter
// after an escape would read as one more hex digit.)
// clang-format off
const char* const roleTitles[8] = {
    "C\xFA" "O\xFA" "D\xFA" "E\xFA" "R",
    "C\xFA" "O\xFA" "U\xFA" "R\xFA" "I\xFA" "E\xFA" "R",
    "C\xFA" "R\xFA" "A\xFA" "C\xFA" "K\xFA" "I\xFA" "S\xFA" "T",
    "A\xFA" "N\xFA" "S\xFA" "I  A\xFA" "R\xFA" "T\xFA" "I\xFA" "S\xFA" "T",
    "V\xFA" "G\xFA" "A  A\xFA" "R\xFA" "T\xFA" "I\xFA" "S\xFA" "T",
    "D\xFA" "I\xFA" "S\xFA" "T\xFA" "R\xFA" "O  S\xFA" "I\xFA" "T\xFA" "E",
    "S\xFA" "U\xFA" "P\xFA" "P\xFA" "L\xFA" "I\xFA" "E\xFA" "R",
    "O\xFA" "T\xFA" "H\xFA" "E\xFA" "R",
};
// clang-format on
