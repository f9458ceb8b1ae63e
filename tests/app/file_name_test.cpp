// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "app/application_file.h"

namespace {

// Checks how a handle turns into an application's file name. Each case gives one handle to
// makeFileStem, which gathers the word initials and returns their number, and to makeFileName,
// which puts at most four of them, upper-cased, before "-KVX.APP". Both calls start from the
// handle itself, so a wrong stem and a wrong name show up as separate failures.
struct NameCase {
    const char* handle;
    const char* stem;
    const char* name;
};

class FileName : public testing::TestWithParam<NameCase> {};

TEST_P(FileName, TakesTheInitialsThatAFileNameCanHold) {
    const NameCase& c = GetParam();
    char stem[21];
    EXPECT_EQ(makeFileStem(c.handle, stem), static_cast<int>(std::string(c.stem).size()));
    EXPECT_STREQ(stem, c.stem);
    // Four initials and the eight characters of "-KVX.APP" make 12; the closing zero makes 13.
    char name[13];
    makeFileName(c.handle, name);
    EXPECT_STREQ(name, c.name);
}

// A dash right after a letter is dropped but one after another dash is kept, so "--X--" gives
// "--X-". With no initials at all the name falls back to WHAT.
INSTANTIATE_TEST_SUITE_P(
    Handles, FileName,
    testing::Values(
        NameCase{"Blue Lynx", "BL", "BL-KVX.APP"}, NameCase{"Night Owl 2", "NO2", "NO2-KVX.APP"},
        NameCase{"Phantom", "P", "P-KVX.APP"}, NameCase{"a b c d e f", "abcdef", "ABCD-KVX.APP"},
        NameCase{"", "", "WHAT-KVX.APP"}, NameCase{"     ", "", "WHAT-KVX.APP"},
        NameCase{"--X--", "--X-", "--X--KVX.APP"}, NameCase{"..\\X", "X", "X-KVX.APP"},
        NameCase{"../../etc/passwd", "ep", "EP-KVX.APP"}, NameCase{"/tmp/x", "tx", "TX-KVX.APP"},
        NameCase{"C:\\DOS", "CD", "CD-KVX.APP"}, NameCase{"a*b?c|d<e>f", "abcdef", "ABCD-KVX.APP"},
        NameCase{"\x01\x1F"
                 "bad",
                 "b", "B-KVX.APP"},
        // CP437 letters do not count as letters, so each one starts a word and the
        // letter after it is taken too; upper-casing leaves them alone.
        NameCase{"\x82tienne \x81"
                 "ber",
                 "\x82t\x81"
                 "b",
                 "\x82T\x81"
                 "B-KVX.APP"},
        NameCase{"x y z q r s t u v w a b c d e f g h i", "xyzqrstuvwabcdefghi", "XYZQ-KVX.APP"},
        NameCase{"aaaaaaaaaaaaaaaaaaaa", "a", "A-KVX.APP"},
        NameCase{"a-b-c-d-e-f-g-h-i-j-k", "abcdefghijk", "ABCD-KVX.APP"},
        // A stem never outgrows its 21-character buffer.
        NameCase{"---------------------", "--------------------", "-----KVX.APP"}));

}  // namespace
