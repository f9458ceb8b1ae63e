// SPDX-License-Identifier: GPL-2.0-or-later
// The three ways out: the table fits the width it is given, JSON strings and CSV fields keep
// every character of an answer. (Their whole shape is read back by a real JSON and CSV parser
// in read_back_test.py.)

#include "reader/record_writers.h"

#include <gtest/gtest.h>

#include "reader/application_reader.h"
#include "reader_fixture.h"

namespace {

reader::ReadApplication courier(const std::string& name) {
    return {name, *reader::readApplication(reader_test::courierFile()).application};
}

// Each line's width in characters, as a terminal shows them.
std::vector<int> lineWidths(const std::string& table) {
    std::vector<int> widths{0};
    for (char c : table) {
        if (c == '\n')
            widths.push_back(0);
        else if ((c & 0xC0) != 0x80)
            ++widths.back();
    }
    widths.pop_back();
    return widths;
}

TEST(TableText, ShowsTheColumnsThatFitTheWidthAndAlwaysTheFile) {
    const std::vector<reader::ReadApplication> read = {courier("BL-KVX.APP"),
                                                       courier("a/longer/name/DR-KVX.APP")};
    for (int width : {10, 40, 80, 132, 1000}) {
        SCOPED_TRACE(width);
        const std::string table = reader::tableText(read, width);
        const std::vector<int> widths = lineWidths(table);
        ASSERT_EQ(widths.size(), 4u);  // headings, rule, two rows
        const std::string headings = table.substr(0, table.find('\n'));
        EXPECT_TRUE(headings.starts_with("File")) << headings;
        for (int w : widths) EXPECT_LE(w, std::max(width, 24)) << table;
        EXPECT_EQ(headings.find("Program") != std::string::npos, width == 1000);
    }
    const std::string narrow = reader::tableText(read, 80);
    EXPECT_NE(narrow.find("Dr. Müller, \"ü\"   JOSÉ ∙ ÅNGSTRÖM"), std::string::npos) << narrow;
    EXPECT_EQ(narrow.find("Reason 1"), std::string::npos);
}

TEST(JsonString, EscapesQuotesBackslashesAndControlCodesOnly) {
    EXPECT_EQ(reader::jsonString("a\"b\\c\x01\x1f é ─"), "\"a\\\"b\\\\c\\u0001\\u001f é ─\"");
}

TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt) {
    const std::string csv = reader::csvText({courier("B,L.APP")});
    const std::string row = csv.substr(csv.find("\r\n") + 2);
    EXPECT_TRUE(
        row.starts_with("\"B,L.APP\",Courier,1992-02-29,23:59:59.99,80286,"
                        "KVX_APP_GEN v1.0,\"Dr. Müller, \"\"ü\"\" \",JOSÉ ∙ ÅNGSTRÖM,"
                        "-99,999,9999,0,12,-999,]Razor 1911[,,"
                        "\"Fast boards, good ratios\",,"
                        "\"  forty-seven characters fill the brackets: 47\",The Wall,"))
        << row;
    EXPECT_TRUE(row.ends_with(",9\r\n")) << row;
    EXPECT_EQ(reader::csvText({}).find("\r\n"), csv.find("\r\n"));  // the header alone
}

// OWASP's formula triggers at a cell's start: the CSV writes a ' before the text and quotes it;
// a whole number, negative or not, stays a number; JSON keeps the text exactly.
TEST(CsvText, WritesATextThatBeginsLikeAFormulaAsText) {
    const struct {
        const char* answer;
        const char* field;
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1+2", "\"'=1+2\""},
        {"+1", "\"'+1\""},
        {"-1+2", "\"'-1+2\""},
        {"-", "\"'-\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tcmd", "\"'\tcmd\""},
        {"\rcmd", "\"'\rcmd\""},
        {"-99", "-99"},
        {"1=1", "1=1"},
        {" =1", "\" =1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        reader::ReadApplication read = courier(c.answer);
        read.application.reasons[0] = c.answer;
        const std::string csv = reader::csvText({read});
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        EXPECT_TRUE(row.starts_with(std::string(c.field) + ",")) << row;
        EXPECT_NE(row.find("," + std::string(c.field) + ","), std::string::npos) << row;
        EXPECT_NE(reader::jsonText({read}).find(reader::jsonString(c.answer)), std::string::npos);
    }
}

}  // namespace
