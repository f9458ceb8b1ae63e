// SPDX-License-Identifier: GPL-2.0-or-later
// The program's two crunched pictures: the form screen's texts where the form's fields expect
// them, and both pictures within their rows and exactly what the crunch encoder makes of them.

#include "app/pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/crunched_screen_decoder.h"
#include "tools/crunched_screen_encoder.h"
#include "support/test_machine.h"

namespace {

// Checks the two crunched pictures by decoding them and looking at the cells that result. The
// FormScreen tests share a fixture that fills video memory with a marker byte and decodes the form
// over it, so they can tell cells the picture draws from cells it skips. They compare texts,
// colours, rules and ornaments, and make sure that the places for input are empty. The Pictures
// tests take the encoder's way back to the stored bytes and look at the title picture on a machine
// of its own.
constexpr uint8_t kUntouched = 0xEE;

// One text of the form screen: its code page 437 bytes at a 1-based column and row, and its
// colours, one hex digit a character on black ('.' for a space whose colour does not show).
struct FormText {
    int row;
    int column;
    std::string text;
    std::string colours;
};

// Gives a colour string as long as the text, with '.' at the spaces: same('7', "Real Name") is
// "7777.7777".
std::string same(char colour, const std::string& text) {
    std::string colours;
    for (char c : text) colours += c == ' ' ? '.' : colour;
    return colours;
}

std::vector<FormText> formTexts() {
    // The gaps are the three inputs of a phone number. With the bracket at column 14, the area
    // code falls on columns 16 to 18, the exchange on 21 to 23 and the number on 25 to 28, the
    // same places that FieldAreasAreEmpty checks.
    const std::string phone = "[(   )    -    ]";
    const std::string phoneColours = "87...7....7....8";
    std::vector<FormText> texts = {
        {1, 1, "[KVX]", same('D', "[KVX]")},
        {1, 7, "Application", "F7788888777"},
        {1, 19, "GENERATOR", "F77888777"},
        {1, 57, "-.Coding by Zed Hollow.-", same('A', "-.Coding by Zed Hollow.-")},
        {4, 2, "Handle", same('7', "Handle")},
        {5, 2, "Real Name", same('7', "Real Name")},
        {6, 2, "Voice", same('7', "Voice")},
        {7, 2, "Data", same('7', "Data")},
        {6, 14, phone, phoneColours},
        {7, 14, phone, phoneColours},
        {8, 2, "Past Group Affiliations", same('7', "Past Group Affiliations")},
        {9, 2, "Present Group Affiliations", same('7', "Present Group Affiliations")},
        {10, 2, "How fast do you get warez?", same('7', "How fast do you get warez?")},
        {10, 31, "[ ] ", "8.8."},
        {10, 35, "days", "7777"},
        {11, 2, "Why do you want join us?", same('7', "Why do you want join us?")},
        {15, 28, "\xC4\xCD ", "87."},
        {15, 31, "3 Boards You're ON: ", same('3', "3 Boards You're ON: ")},
        {15, 51, "\xCD\xC4", "78"},
        {16, 18, "Name", "87FF"},
        {16, 42, "Number", "8877FF"},
        {16, 60, "NUP", "87F"},
        {22, 26, "ALL FIELDS MUST BE COMPLETED!", same('C', "ALL FIELDS MUST BE COMPLETED!")},
    };
    for (int row : {4, 5, 6, 7}) texts.push_back({row, 11, "::", "F7"});
    for (int row : {8, 9, 10, 11}) texts.push_back({row, 28, "::", "F7"});
    // Brackets at columns 14 and 35 leave columns 15 to 34 between them, a field of 20 characters.
    for (int row : {4, 5}) {
        texts.push_back({row, 14, "[", "8"});
        texts.push_back({row, 35, "]", "8"});
    }
    for (int row : {8, 9}) {
        texts.push_back({row, 31, "[", "8"});
        texts.push_back({row, 62, "]", "8"});
    }
    for (int row : {11, 12, 13}) {
        texts.push_back({row, 31, "[", "8"});
        texts.push_back({row, 79, "]", "8"});
    }
    for (int board = 1; board <= 3; ++board) {
        // Boards 1 to 3 stand on rows 17 to 19, right below the headings on row 16.
        const int row = 16 + board;
        texts.push_back({row, 7, "\xFA", "8"});
        texts.push_back({row, 8, std::to_string(board), "7"});
        texts.push_back({row, 9, "::", "F7"});
        texts.push_back({row, 12, "[", "8"});
        texts.push_back({row, 33, "]", "8"});
        texts.push_back({row, 36, phone, phoneColours});
        texts.push_back({row, 54, "[", "8"});
        texts.push_back({row, 70, "]", "8"});
        texts.push_back({row, 71, "\xFA", "8"});
    }
    return texts;
}

class FormScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // 8000 bytes are 50 rows of 80 cells, two bytes a cell. Character and attribute both get
        // the marker, and this must come before the decoding, which would otherwise be wiped out.
        for (uint32_t i = 0; i < 8000; ++i) tm.machine.memory().write8(0xB8000 + i, kUntouched);
        decodeCrunchedScreen(formScreen, pc::FarAddress{0xB800, 0}, formScreenLength);
    }
    test::TestMachine tm;
};

TEST_F(FormScreen, EveryTextAtItsPlaceInItsColour) {
    for (const FormText& t : formTexts()) {
        SCOPED_TRACE("row " + std::to_string(t.row) + " column " + std::to_string(t.column));
        // textAt takes the column first, the other way round from the order in FormText.
        EXPECT_EQ(tm.textAt(t.column, t.row, static_cast<int>(t.text.size())), t.text);
        for (size_t i = 0; i < t.colours.size(); ++i) {
            if (t.colours[i] == '.') continue;
            const int column = t.column + static_cast<int>(i);
            // The digit is read as hexadecimal, so 'D' becomes 0x0D. Its upper four bits are zero,
            // and comparing the whole attribute therefore checks the black background as well.
            const auto colour =
                static_cast<uint8_t>(std::stoi(std::string(1, t.colours[i]), nullptr, 16));
            EXPECT_EQ(tm.attrAt(column, t.row), colour) << "column " << column;
        }
    }
}

TEST_F(FormScreen, RulesOfLightAndDarkGreyAcrossTheScreen) {
    for (int row : {2, 23}) {
        int dark = 0;
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(tm.charAt(column, row), 0xC4) << row << "," << column;
            const uint8_t colour = tm.attrAt(column, row);
            ASSERT_TRUE(colour == 0x07 || colour == 0x08) << row << "," << column;
            if (colour == 0x08) {
                ++dark;
                // Dark grey may appear in the outer 16 columns at either end, 1 to 16 and 65 to
                // 80; columns 17 to 64 must be light grey.
                EXPECT_TRUE(column <= 16 || column >= 65) << "dark grey near the ends only";
            }
        }
        EXPECT_GE(dark, 4) << row;
    }
}

TEST_F(FormScreen, ShadedOrnamentsAtTheEdges) {
    // In code page 437, 0xB0 to 0xB2 are the three shades and 0xDB is the full block.
    auto shaded = [&](int column, int row) {
        const uint8_t c = tm.charAt(column, row);
        return (c >= 0xB0 && c <= 0xB2) || c == 0xDB;
    };
    for (int row = 3; row <= 6; ++row) {
        // The ornament may begin at column 79 or 80, but the colour is checked at column 80 either
        // way.
        EXPECT_TRUE(shaded(80, row) || shaded(79, row)) << row;
        EXPECT_EQ(tm.attrAt(80, row), 0x08) << row;
    }
    for (int row = 19; row <= 22; ++row) {
        EXPECT_TRUE(shaded(1, row)) << row;
        EXPECT_EQ(tm.attrAt(1, row), 0x08) << row;
    }
}

// The fields are drawn over empty brackets: nothing of the picture shows where they go.
TEST_F(FormScreen, FieldAreasAreEmpty) {
    const struct {
        int column, row, width;
    } fields[] = {{15, 4, 20},  {15, 5, 20},  {16, 6, 3},   {21, 6, 3},  {25, 6, 4},  {16, 7, 3},
                  {21, 7, 3},   {25, 7, 4},   {32, 8, 30},  {32, 9, 30}, {32, 10, 1}, {32, 11, 47},
                  {32, 12, 47}, {32, 13, 47}, {13, 17, 20}, {38, 17, 3}, {43, 17, 3}, {47, 17, 4},
                  {55, 17, 15}, {13, 19, 20}, {55, 19, 15}};
    for (const auto& f : fields) {
        for (int i = 0; i < f.width; ++i) {
            const uint8_t c = tm.charAt(f.column + i, f.row);
            // A field's cell passes if the picture draws a space there or skips it, which leaves
            // the marker in place.
            EXPECT_TRUE(c == ' ' || c == kUntouched) << f.column + i << "," << f.row;
        }
    }
}

TEST_F(FormScreen, AllOnBlackAndWithinItsRows) {
    for (int row = 1; row <= 23; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // A skipped cell still has the attribute 0xEE, whose background is not black, so it
            // would fail the check below.
            if (tm.charAt(column, row) == kUntouched) continue;
            EXPECT_EQ(tm.attrAt(column, row) & 0xF0, 0) << column << "," << row;
        }
    }
    // Offset 3680 is the first byte of row 24. From there on the marker must survive, character
    // and attribute alike.
    for (uint32_t i = 23 * 160; i < 8000; ++i) {
        ASSERT_EQ(tm.machine.memory().read8(0xB8000 + i), kUntouched) << i;
    }
}

struct Picture {
    const char* name;
    const uint8_t* data;
    uint16_t length;
    size_t rows;
};

// Decoded over a cleared screen, each picture stays within its rows, and crunching what it
// shows gives back exactly its bytes.
TEST(Pictures, RoundTripThroughTheEncoder) {
    const Picture pictures[] = {{"form screen", formScreen, formScreenLength, 23},
                                {"title picture", titlePicture, titlePictureLength, 43}};
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        std::vector<ScreenCell> cells(p.rows * kCrunchedRowCells, kClearedCell);
        uint32_t beyond = 0;
        decodeCrunchedCells(p.data, p.length, [&](uint32_t index, uint8_t ch, uint8_t attr) {
            if (index < cells.size()) {
                cells[index] = {ch, attr};
            } else {
                // Cells past the expected height are counted instead of stored, as writing them
                // would run off the end of the vector.
                ++beyond;
            }
        });
        EXPECT_EQ(beyond, 0u);
        // Together with the zero count above, this pins the height: a row count set too small
        // fails there, one set too large fails here.
        EXPECT_NE(cells[(p.rows - 1) * kCrunchedRowCells], kClearedCell) << "the last row is drawn";
        auto again = crunchScreen(cells);
        // Both pictures are stored with exactly 50 new lines, though they show 23 and 43 rows, so
        // the encoder's output is padded to that number before the bytes are compared.
        padNewLines(again, 50);
        EXPECT_EQ(again, std::vector<uint8_t>(p.data, p.data + p.length));
        EXPECT_EQ(countNewLines({p.data, p.length}), 50);
    }
}

TEST(Pictures, TitleShowsTheGroupsNameInShadedBlocks) {
    test::TestMachine tm;
    decodeCrunchedScreen(titlePicture, pc::FarAddress{0xB800, 0}, titlePictureLength);
    int blocks = 0, shades = 0;
    for (int row = 1; row <= 43; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const uint8_t c = tm.charAt(column, row);
            // The comparison adds 1 or 0, so both totals count cells.
            blocks += c == 0xDB;
            shades += c >= 0xB0 && c <= 0xB2;
            EXPECT_EQ(tm.attrAt(column, row) & 0xF0, 0) << column << "," << row;
        }
    }
    // These are lower limits for a picture made mainly of blocks and shades, not exact counts.
    EXPECT_GT(blocks, 200);
    EXPECT_GT(shades, 100);
    EXPECT_EQ(tm.textAt(38, 26, 5), "[KVX]");
}

}  // namespace
