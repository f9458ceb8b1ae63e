// SPDX-License-Identifier: GPL-2.0-or-later
// The three character sets: the built-in 8x8 and 8x16 sets (the PC's shapes, from Debian's
// console fonts) and the program's own 8x16 font.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "pc/rom_fonts.h"
#include "screen/program_font.h"

namespace {

struct Font {
    const char* name;
    const uint8_t* table;
    int height;
    const uint8_t* glyph(int code) const { return table + code * height; }
    bool lit(int code, int column, int row) const {
        return (glyph(code)[row] & (0x80 >> column)) != 0;
    }
    bool blank(int code) const {
        for (int row = 0; row < height; ++row) {
            if (glyph(code)[row]) return false;
        }
        return true;
    }
    int dots(int code) const {
        int count = 0;
        for (int row = 0; row < height; ++row) count += __builtin_popcount(glyph(code)[row]);
        return count;
    }
};

const Font kFonts[] = {
    {"romFont8x8", pc::romFont8x8, 8},
    {"romFont8x16", pc::romFont8x16, 16},
    {"programFont", programFont, 16},
};

TEST(FontGlyphs, BlankCodes) {
    for (const Font& font : kFonts) {
        for (int code : {0x00, 0x20, 0xFF}) EXPECT_TRUE(font.blank(code)) << font.name << code;
    }
}

TEST(FontGlyphs, EveryPrintableCharacterIsDrawn) {
    for (const Font& font : kFonts) {
        for (int code = 0x21; code <= 0x7E; ++code) {
            EXPECT_FALSE(font.blank(code)) << font.name << " code " << code;
        }
        for (int code = 0x01; code <= 0xFE; ++code) {
            if (code == 0x20) continue;
            EXPECT_FALSE(font.blank(code)) << font.name << " code " << code;
        }
    }
}

// The program's letters are its own design, not the built-in ones at another height.
TEST(FontGlyphs, ProgramLettersDifferFromTheBuiltInOnes) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (char letter : letters) {
        const auto code = static_cast<uint8_t>(letter);
        EXPECT_NE(std::string(reinterpret_cast<const char*>(kFonts[1].glyph(code)), 16),
                  std::string(reinterpret_cast<const char*>(kFonts[2].glyph(code)), 16))
            << letter;
    }
}

// An accented letter carries its mark: it differs from the plain letter, and in the program's
// font, which draws the mark over the letter, it has more dots.
TEST(FontGlyphs, AccentedLettersShowTheirMark) {
    const struct {
        uint8_t code;
        char base;
    } accented[] = {{0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'}, {0x84, 'a'}, {0x86, 'a'},
                    {0x8E, 'A'}, {0x8F, 'A'}, {0x90, 'E'}, {0x94, 'o'}, {0x99, 'O'},
                    {0x9A, 'U'}, {0xA4, 'n'}, {0xA5, 'N'}};
    for (const Font& font : kFonts) {
        for (const auto& a : accented) {
            if (font.table == programFont) {
                EXPECT_GT(font.dots(a.code), font.dots(a.base)) << font.name << " " << +a.code;
            }
            EXPECT_NE(std::string(reinterpret_cast<const char*>(font.glyph(a.code)), font.height),
                      std::string(reinterpret_cast<const char*>(font.glyph(a.base)), font.height))
                << font.name << " " << +a.code;
        }
    }
}

// Box drawing in every set: where a glyph has an arm, its line reaches that edge of the cell;
// where it has none, the edge stays dark, so neighbouring glyphs join without stubs. The program
// font's lines are drawn by rule: single lines on column 3 and on row height/2-1, double lines
// one dot either side.
struct BoxGlyph {
    uint8_t code;
    const char* up;  // "" none, "1" single, "2" double, for each arm
    const char* down;
    const char* left;
    const char* right;
};

const BoxGlyph kBoxGlyphs[] = {
    {0xB3, "1", "1", "", ""},   {0xB4, "1", "1", "1", ""},  {0xB5, "1", "1", "2", ""},
    {0xB6, "2", "2", "1", ""},  {0xB7, "", "2", "1", ""},   {0xB8, "", "1", "2", ""},
    {0xB9, "2", "2", "2", ""},  {0xBA, "2", "2", "", ""},   {0xBB, "", "2", "2", ""},
    {0xBC, "2", "", "2", ""},   {0xBD, "2", "", "1", ""},   {0xBE, "1", "", "2", ""},
    {0xBF, "", "1", "1", ""},   {0xC0, "1", "", "", "1"},   {0xC1, "1", "", "1", "1"},
    {0xC2, "", "1", "1", "1"},  {0xC3, "1", "1", "", "1"},  {0xC4, "", "", "1", "1"},
    {0xC5, "1", "1", "1", "1"}, {0xC6, "1", "1", "", "2"},  {0xC7, "2", "2", "", "1"},
    {0xC8, "2", "", "", "2"},   {0xC9, "", "2", "", "2"},   {0xCA, "2", "", "2", "2"},
    {0xCB, "", "2", "2", "2"},  {0xCC, "2", "2", "", "2"},  {0xCD, "", "", "2", "2"},
    {0xCE, "2", "2", "2", "2"}, {0xCF, "1", "", "2", "2"},  {0xD0, "2", "", "1", "1"},
    {0xD1, "", "1", "2", "2"},  {0xD2, "", "2", "1", "1"},  {0xD3, "2", "", "", "1"},
    {0xD4, "1", "", "", "2"},   {0xD5, "", "1", "", "2"},   {0xD6, "", "2", "", "1"},
    {0xD7, "2", "2", "1", "1"}, {0xD8, "1", "1", "2", "2"}, {0xD9, "1", "", "1", ""},
    {0xDA, "", "1", "", "1"},
};

// The dots an arm of the given style lights on an edge: columns for up and down, rows for left
// and right. Every other dot of that edge stays dark.
uint16_t edgeDots(const std::string& style, int centre) {
    if (style == "1") return static_cast<uint16_t>(1u << centre);
    if (style == "2") return static_cast<uint16_t>((1u << (centre - 1)) | (1u << (centre + 1)));
    return 0;
}

TEST(FontGlyphs, BoxDrawingArmsAndOnlyTheyReachTheCellEdges) {
    for (const Font& font : kFonts) {
        const int last = font.height - 1;
        for (const BoxGlyph& box : kBoxGlyphs) {
            SCOPED_TRACE(std::string(font.name) + " code " + std::to_string(box.code));
            bool top = false, bottom = false, leftEdge = false, rightEdge = false;
            for (int c = 0; c < 8; ++c) {
                top |= font.lit(box.code, c, 0);
                bottom |= font.lit(box.code, c, last);
            }
            for (int r = 0; r < font.height; ++r) {
                leftEdge |= font.lit(box.code, 0, r);
                rightEdge |= font.lit(box.code, 7, r);
            }
            EXPECT_EQ(top, *box.up != 0);
            EXPECT_EQ(bottom, *box.down != 0);
            EXPECT_EQ(leftEdge, *box.left != 0);
            EXPECT_EQ(rightEdge, *box.right != 0);
        }
    }
}

const Font& kProgramFont = kFonts[2];

TEST(FontGlyphs, ProgramFontBoxLinesLieWhereTheRuleDrawsThem) {
    const Font& font = kProgramFont;
    const int last = font.height - 1;
    const int middle = font.height / 2 - 1;
    for (const BoxGlyph& box : kBoxGlyphs) {
        SCOPED_TRACE(std::string(font.name) + " code " + std::to_string(box.code));
        uint16_t top = 0, bottom = 0;          // bit c: column c lit
        uint16_t leftEdge = 0, rightEdge = 0;  // bit r: row r lit
        for (int c = 0; c < 8; ++c) {
            top |= static_cast<uint16_t>(font.lit(box.code, c, 0) << c);
            bottom |= static_cast<uint16_t>(font.lit(box.code, c, last) << c);
        }
        for (int r = 0; r < font.height; ++r) {
            leftEdge |= static_cast<uint16_t>(font.lit(box.code, 0, r) << r);
            rightEdge |= static_cast<uint16_t>(font.lit(box.code, 7, r) << r);
        }
        EXPECT_EQ(top, edgeDots(box.up, 3));
        EXPECT_EQ(bottom, edgeDots(box.down, 3));
        EXPECT_EQ(leftEdge, edgeDots(box.left, middle));
        EXPECT_EQ(rightEdge, edgeDots(box.right, middle));
    }
}

TEST(FontGlyphs, ProgramFontStraightLinesRunTheWholeCell) {
    const Font& font = kProgramFont;
    const int middle = font.height / 2 - 1;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(font.lit(0xC4, i, middle)) << font.name;
        EXPECT_TRUE(font.lit(0xCD, i, middle - 1) && font.lit(0xCD, i, middle + 1)) << font.name;
    }
    for (int r = 0; r < font.height; ++r) {
        EXPECT_TRUE(font.lit(0xB3, 3, r)) << font.name;
        EXPECT_TRUE(font.lit(0xBA, 2, r) && font.lit(0xBA, 4, r)) << font.name;
    }
}

TEST(FontGlyphs, ProgramFontBlocksAndShades) {
    const Font& font = kProgramFont;
    SCOPED_TRACE(font.name);
    const int all = 8 * font.height;
    EXPECT_EQ(font.dots(0xDB), all);
    EXPECT_EQ(font.dots(0xB0), all / 4);
    EXPECT_EQ(font.dots(0xB1), all / 2);
    EXPECT_EQ(font.dots(0xB2), all * 3 / 4);
    for (int r = 0; r < font.height; ++r) {
        const bool upper = r < font.height / 2;
        EXPECT_EQ(font.glyph(0xDF)[r], upper ? 0xFF : 0x00);
        EXPECT_EQ(font.glyph(0xDC)[r], upper ? 0x00 : 0xFF);
        EXPECT_EQ(font.glyph(0xDD)[r], 0xF0);
        EXPECT_EQ(font.glyph(0xDE)[r], 0x0F);
    }
}

}  // namespace
