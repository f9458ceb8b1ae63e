// SPDX-License-Identifier: GPL-2.0-or-later
// The reader against files as the program writes them, and against every way a file can fail to
// be one: each line cut or changed is reported at its own line.

#include "reader/application_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "pc/code_page_437.h"
#include "reader_fixture.h"

namespace {

using reader::readApplication;
using reader_test::courierFile;
using reader_test::dosText;

// The file's lines with their CR LF.
std::vector<std::string> linesOf(const std::string& file) {
    // Expects a file that ends in a line feed, as each line is cut just after the next one found.
    // Keeping the line ends in the pieces lets joined() give back the same bytes.
    std::vector<std::string> lines;
    for (size_t at = 0; at < file.size();) {
        const size_t end = file.find('\n', at) + 1;
        lines.push_back(file.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The inverse of linesOf(): unchanged lines give the file back byte for byte, so a refusal in a
// test comes from the edit alone.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

// The base for the other tests: the unedited file is accepted, and the expected values, accented
// letters and box characters included, are UTF-8 text.
TEST(ApplicationReader, ReadsEveryAnswerOfACourier) {
    const reader::ReadResult result = readApplication(courierFile());
    // Has to stop the test on failure, because the application is dereferenced next.
    ASSERT_TRUE(result.ok()) << result.error.line << ": " << result.error.expected;
    const reader::Application& a = *result.application;
    EXPECT_EQ(a.role, 2);
    EXPECT_EQ(reader::roleName(a.role), std::string("Courier"));
    EXPECT_EQ(reader::dateText(a), "1992-02-29");
    EXPECT_EQ(reader::timeText(a), "23:59:59.99");
    EXPECT_EQ(reader::systemText(a), "80286");
    EXPECT_EQ(a.program, "KVX_APP_GEN v1.0");
    EXPECT_EQ(a.handle, "Dr. Müller, \"ü\" ");  // unpadded: its own blank is kept
    EXPECT_EQ(a.realName, "JOSÉ ∙ ÅNGSTRÖM");
    EXPECT_EQ(reader::phoneText(a.voice), "(-99) 999-9999");
    // In the file the first part is padded, as "(0  )". The padding is not part of the text shown.
    EXPECT_EQ(reader::phoneText(a.data), "(0) 12--999");
    EXPECT_EQ(a.pastAffiliations, "]Razor 1911[");
    EXPECT_EQ(a.presentAffiliations, "");
    EXPECT_EQ(a.reasons[0], "Fast boards, good ratios");
    EXPECT_EQ(a.reasons[1], "");
    // Leading blanks belong to the answer, while the padding before the closing bracket is
    // dropped.
    EXPECT_EQ(a.reasons[2], "  forty-seven characters fill the brackets: 47");
    EXPECT_EQ(a.boards[0].name, "The Wall");
    EXPECT_EQ(reader::phoneText(a.boards[0].phone), "(212) 555-1234");
    EXPECT_EQ(a.boards[0].nup, "SYSOP");
    EXPECT_EQ(a.boards[1].name, " ╔═╗ Box");
    // Fifteen characters, the full width between the brackets, so there is no padding to take off.
    EXPECT_EQ(a.boards[1].nup, "CO-SYSOP, NUP!!");
    EXPECT_EQ(a.boards[2].name, "");
    EXPECT_EQ(a.warezDays, 9);
}

TEST(ApplicationReader, ReadsEveryRoleWithoutAWarezLineButTheCourier) {
    // In the order of the role numbers, which start at 1: titles[role - 1] belongs to role.
    const char* const titles[8] = {
        "C·O·D·E·R",          "C·O·U·R·I·E·R",        "C·R·A·C·K·I·S·T", "A·N·S·I  A·R·T·I·S·T",
        "V·G·A  A·R·T·I·S·T", "D·I·S·T·R·O  S·I·T·E", "S·U·P·P·L·I·E·R", "O·T·H·E·R"};
    const std::string courierTitle = dosText("C·O·U·R·I·E·R");
    for (int role = 1; role <= 8; ++role) {
        SCOPED_TRACE(titles[role - 1]);
        std::vector<std::string> lines = linesOf(courierFile());
        lines[9].replace(lines[9].find(courierTitle), courierTitle.size(),
                         dosText(titles[role - 1]));
        if (role != 2) lines.erase(lines.begin() + 34, lines.begin() + 36);
        const reader::ReadResult result = readApplication(joined(lines));
        ASSERT_TRUE(result.ok()) << result.error.line << ": " << result.error.expected;
        EXPECT_EQ(result.application->role, role);
        EXPECT_EQ(result.application->warezDays.has_value(), role == 2);
    }
}

TEST(ApplicationReader, AFileCutShortIsReportedAtTheLineThatIsMissingOrUnfinished) {
    const std::vector<std::string> lines = linesOf(courierFile());
    // Pins the length, since other tests rely on fixed places: the warez line at 35, the end line
    // at 37 and anything after it at 38.
    ASSERT_EQ(lines.size(), 37u);
    for (size_t kept = 0; kept < lines.size(); ++kept) {
        SCOPED_TRACE("cut after line " + std::to_string(kept));
        const std::string whole(joined({lines.begin(), lines.begin() + kept}));
        const reader::ReadResult cut = readApplication(whole);
        ASSERT_FALSE(cut.ok());
        EXPECT_EQ(cut.error.line, static_cast<int>(kept) + 1);
        EXPECT_NE(cut.error.expected.find("found the end of the file"), std::string::npos)
            << cut.error.expected;
        // Cut inside the next line, before its CR LF or between CR and LF.
        const std::string& next = lines[kept];
        // One byte less leaves a CR without its LF, two bytes less take off the whole line end.
        // Both count as an unfinished line and keep the number of the line they cut.
        for (size_t keep : {next.size() - 1, next.size() - 2}) {
            const reader::ReadResult inside = readApplication(whole + next.substr(0, keep));
            ASSERT_FALSE(inside.ok());
            EXPECT_EQ(inside.error.line, static_cast<int>(kept) + 1);
        }
    }
}

// The reader must stop at the first wrong line: damage in line n may not be noticed only at a
// later one, nor blamed on an earlier one.
TEST(ApplicationReader, EveryLineChangedIsReportedAtItsLine) {
    const std::vector<std::string> lines = linesOf(courierFile());
    // Bytes that no line of the program holds where they are put: the end-of-file code, NUL and
    // a CR inside a line, and a bare line feed for a CR LF.
    const std::vector<std::pair<const char*, std::string>> changes = {
        {"0x1A before the line end", "\x1A"},
        {"NUL before the line end", std::string(1, '\0')},
        {"CR inside the line", "\r"},
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        for (const auto& [what, bytes] : changes) {
            SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + what);
            std::vector<std::string> changed = lines;
            // The last two bytes are the CR LF, so this puts the change right behind the line's
            // text. The CR case ends in CR CR LF.
            changed[n].insert(changed[n].size() - 2, bytes);
            const reader::ReadResult result = readApplication(joined(changed));
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error.line, static_cast<int>(n) + 1) << result.error.expected;
            EXPECT_TRUE(result.error.expected.starts_with("expected ")) << result.error.expected;
        }
        SCOPED_TRACE("line " + std::to_string(n + 1) + " ending in a bare line feed");
        std::vector<std::string> bare = lines;
        // Takes out the CR and leaves the LF, so the number of lines stays the same.
        bare[n].erase(bare[n].size() - 2, 1);
        EXPECT_EQ(readApplication(joined(bare)).error.line, static_cast<int>(n) + 1);
    }
}

// Each entry makes one small edit in an otherwise good file, so the line reported can only be the
// edited one. Many replacements keep the length of the text, so that the value is refused and not
// just a shifted column.
TEST(ApplicationReader, ValuesThatTheProgramCannotWriteAreRefusedAtTheirLine) {
    struct Change {
        // Counts from 1, like the line in the reader's errors, hence the minus 1 when it indexes
        // the lines.
        int line;
        const char* from;
        const char* to;
    };
    // Dates are month, day, year. 02/29 is good in 1992 but not in 1991, nor in 2100, a century
    // year that 400 does not divide.
    const Change changes[] = {
        {1, " _ ", " - "},
        {7, "──", "═─"},
        {10, "C·O·U·R·I·E·R", "C·O·U·R·I·E·R·S"},
        {10, "A∙P∙P", "A·P∙P"},
        {11, "02/29/1992", "02/29/1991"},  // no leap year
        {11, "02/29/1992", "13/01/1992"},
        {11, "02/29/1992", "02/29/2100"},
        {11, "02/29/1992", "2/29/1992"},
        {12, "23:59:59", "24:00:00"},
        {12, "59.99", "59.9 "},
        {13, "80286", "80586"},
        {13, "80286", "8086 "},
        {14, "v1.0", "v1.1"},
        {15, "\n", " \n"},
        {16, "Handle   :: ", "Handle  :: "},
        {16, "Dr. Müller, \"ü\" ", "Dr. Müller, \"ü\" 123456"},  // 21 characters
        {19, "(-99)", "(-999)"},
        {19, "(-99)", "(099)"},
        {19, "999-9999", "999-99999"},
        {20, "(0  )", "(-0 )"},
        {20, "(0  )", "(   )"},
        {20, "(0  )", "( 0 )"},
        {20, "(0  )", "(0 1)"},
        {26, "ratios                       ]", "ratios                      ]"},
        {28, "47 ]", "47  ]"},
        {31, "[SYSOP          ]", "[SYSOP         ]"},
        {31, "1:[", "2:["},
        {33, "3:[", "3 ["},
        {35, "9 days", "10 days"},
        {35, "9 days", "9 day"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(std::to_string(change.line) + ": " + change.to);
        std::vector<std::string> lines = linesOf(courierFile());
        std::string& line = lines[static_cast<size_t>(change.line - 1)];
        // The table is written in UTF-8, the file is not: both texts are turned into the file's
        // own bytes before the search.
        const std::string from = dosText(change.from), to = dosText(change.to);
        const size_t at = line.find(from);
        // Catches an entry that no longer matches the fixture. Without it the edit would have no
        // valid place to go.
        ASSERT_NE(at, std::string::npos);
        line.replace(at, from.size(), to);
        const reader::ReadResult result = readApplication(joined(lines));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error.line, change.line) << result.error.expected;
    }
}

TEST(ApplicationReader, TheWarezLineBelongsToACourierAloneAndNothingFollowsTheEndLine) {
    std::vector<std::string> lines = linesOf(courierFile());
    std::vector<std::string> withoutWarez = lines;
    withoutWarez.erase(withoutWarez.begin() + 34, withoutWarez.begin() + 36);
    EXPECT_EQ(readApplication(joined(withoutWarez)).error.line, 35);

    // The opposite case: the title says Coder while the warez line is still there, and the reader
    // wants the end line in its place.
    std::vector<std::string> coder = lines;
    const std::string title = dosText("C·O·U·R·I·E·R"), coderTitle = dosText("C·O·D·E·R");
    coder[9].replace(coder[9].find(title), title.size(), coderTitle);
    const reader::ReadResult result = readApplication(joined(coder));
    EXPECT_EQ(result.error.line, 35);
    EXPECT_NE(result.error.expected.find("the end line"), std::string::npos);

    for (const std::string after : {"\r\n", "\x1A", " "}) {
        const reader::ReadResult trailing = readApplication(courierFile() + after);
        EXPECT_EQ(trailing.error.line, 38);
        EXPECT_EQ(trailing.error.expected, "expected the end of the file after the end line");
    }
}

TEST(ApplicationReader, WhatIsNoApplicationFileIsRefusedAtItsFirstLine) {
    // The length is given because the bytes include NULs, at which a plain C string would end.
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x02\xD0", 20);
    // A fixed seed, so the noise is the same in every run and a failure can be repeated.
    std::mt19937 random(26);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::pair<const char*, std::string> files[] = {
        {"an empty file", ""},
        {"a PNG picture", png},
        {"random bytes", noise},
        {"the file with line feeds only",
         [] {
             std::string lf = courierFile();
             std::erase(lf, '\r');
             return lf;
         }()},
        {"a file of UTF-8", "\u2500\u2550 C\u00B7O\u00B7D\u00B7E\u00B7R\r\n"},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const reader::ReadResult result = readApplication(bytes);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error.line, 1);
        // The 18 characters are the file name, the line and the start of the message. What was
        // expected may differ from file to file.
        EXPECT_EQ(reader::describeError("X.APP", result.error).substr(0, 18), "X.APP:1: expected ");
    }
    // A file saved again by an editor as UTF-8 passes the ASCII lines of the banner, not its rule.
    std::string utf8;
    for (char c : courierFile()) {
        // Line ends are copied as they are, so the UTF-8 text keeps the line numbers of the
        // original. All other bytes go through the code page.
        if (c == '\r' || c == '\n')
            utf8 += c;
        else
            pc::appendUtf8(utf8, pc::cp437ToUnicode(static_cast<uint8_t>(c)));
    }
    EXPECT_EQ(readApplication(utf8).error.line, 7);
    EXPECT_EQ(readApplication("").error.expected,
              "expected line 1 of the program's \"kvx\" banner, found the end of the file");
}

TEST(ApplicationReader, AFileOver64KiBIsNotReadAtAll) {
    std::string big = courierFile();
    // One byte over the limit. The start is a good application, so only the size can be the reason
    // for the refusal.
    big.resize(reader::kMaxFileBytes + 1, ' ');
    const reader::ReadResult result = readApplication(big);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error.line, 0);
    EXPECT_EQ(reader::describeError("BIG.APP", result.error),
              "BIG.APP: larger than 64 KiB: not read");
    // Exactly at the limit the file is read. The error moves to the padding behind the end line,
    // which shows that the limit itself is allowed.
    big.resize(reader::kMaxFileBytes);
    EXPECT_EQ(readApplication(big).error.line, 38);  // read, and the blanks after the end line
}

}  // namespace
