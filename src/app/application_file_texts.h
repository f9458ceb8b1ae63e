// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fixed texts of the application file, in code page 437 ("─" is 0xC4, "═" 0xCD, the "·"
// between a title's letters 0xFA, the "∙" of APPLICATION 0xF9): what the program writes and
// what `kvxapp read` (src/reader) expects. Plain data, so that the reader takes them without
// the program's code.

// "APPLICATION" with 0xF9 between its letters, and the "─═ " / " ═─" ends of the two rules.
#define KVX_APPLICATION         \
    "A\xF9P\xF9P\xF9L\xF9I\xF9" \
    "C\xF9"                     \
    "A\xF9T\xF9I\xF9O\xF9N"
#define KVX_RULE_START "\xC4\xCD "
#define KVX_RULE_END " \xCD\xC4\n"

// "kvx" in lower case, from underscores, bars, slashes, backslashes, parentheses, apostrophes,
// points and blanks only; a rule of 52 "─", the credit line and an empty line.
inline constexpr const char* kApplicationBanner =
    " _                      (tm)\n"
    "| | __ __   __ __  __\n"
    "| |/ / \\ \\ / / \\ \\/ /\n"
    "|   (   \\ ' /   )  (\n"
    "|_|\\_\\   \\_/   /_/\\_\\\n"
    "'.....................'\n"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4"
    "\xC4\xC4\xC4\xC4\n"
    "KVX Application Generator coded by Zed Hollow [KVX].\n"
    "\n";
inline constexpr const char* kApplicationEndLine = KVX_RULE_START
    "E\xFAN\xFA"
    "D   " KVX_APPLICATION KVX_RULE_END;
inline constexpr const char* kProgramId = "KVX_APP_GEN v1.0";

// Spaced role titles for roles 1 to 8: letters are set apart by 0xFA, words by two blanks. (The
// literals are split where a letter after an escape would read as one more hex digit.)
// clang-format off
inline constexpr const char* roleTitles[8] = {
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
