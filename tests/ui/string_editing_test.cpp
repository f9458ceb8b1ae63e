// SPDX-License-Identifier: GPL-2.0-or-later
// One-character edits on a string, inside its buffer.

#include <cstring>
#include <string>

#include "ui_fixture.h"

namespace ui_test {
namespace {

// Checks the two one-character edits, which change the caller's buffer in place and return it.
// Each case is copied into a local array first, because a string literal must not be written to.
// For a delete the position counts characters from 1, so 2 in ABCD removes B; a position outside
// the string leaves it unchanged.
struct DeleteCase {
    const char* text;
    int position;
    const char* result;
};

TEST(StringEditingTest, DeleteCharAtRemovesTheCharacterBeforeTheCursor) {
    for (const DeleteCase c : {DeleteCase{"ABCD", 2, "ACD"},
                               {"ABCD", 1, "BCD"},
                               {"ABCD", 4, "ABC"},
                               {"A", 1, ""},
                               // Outside 1 to the length there is nothing to remove.
                               {"ABCD", 0, "ABCD"},
                               {"ABCD", 5, "ABCD"},
                               {"", 1, ""}}) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.position));
        char buffer[16];
        std::strcpy(buffer, c.text);
        EXPECT_EQ(deleteCharAt(buffer, c.position), buffer);
        EXPECT_STREQ(buffer, c.result);
    }
}

// Here the position is the number of characters that stay in front of the new one: 0 inserts at
// the start, 2 in ABCD gives AB-CD, and the length appends.
struct InsertCase {
    const char* text;
    int position;
    char c;
    const char* result;
};

TEST(StringEditingTest, InsertCharAtMovesTheRestOnePlaceRight) {
    for (const InsertCase c : {InsertCase{"ABCD", 4, 'E', "ABCDE"},
                               {"ABCD", 0, 'X', "XABCD"},
                               {"ABCD", 2, '-', "AB-CD"},
                               {"", 0, 'Q', "Q"},
                               // Beyond the end the string stays as it was.
                               {"ABCD", 5, 'Z', "ABCD"},
                               {"ABCD", -1, 'Z', "ABCD"}}) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.position));
        char buffer[16];
        std::strcpy(buffer, c.text);
        // This compares addresses, the next line the contents.
        EXPECT_EQ(insertCharAt(buffer, c.position, c.c), buffer);
        EXPECT_STREQ(buffer, c.result);
    }
}

TEST(StringEditingTest, InsertCharAtKeepsAtMost81TailCharacters) {
    char buffer[200];
    // The tail is what follows the insertion point, here exactly at the limit, so nothing is lost.
    const std::string tail(81, 't');
    std::strcpy(buffer, ("ab" + tail).c_str());
    insertCharAt(buffer, 2, 'X');
    EXPECT_EQ(std::string(buffer), "abX" + tail);

    // Now 89 characters follow the insertion point; the first 81 move right and the last 8, the
    // word overflow, are cut off. The result is 84 characters long both times.
    std::strcpy(buffer, ("ab" + tail + "overflow").c_str());
    insertCharAt(buffer, 2, 'X');
    EXPECT_EQ(std::string(buffer), "abX" + tail);
}

}  // namespace
}  // namespace ui_test
