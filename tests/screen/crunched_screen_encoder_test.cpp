// SPDX-License-Identifier: GPL-2.0-or-later
// The crunch encoder: the bytes it chooses, and that decoding them gives the screen back.

#include "tools/crunched_screen_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "screen/crunched_screen_decoder.h"

namespace {

// Decodes over a cleared screen of `rows` rows; a cell beyond them fails the test.
std::vector<ScreenCell> decodeToCells(const std::vector<uint8_t>& data, size_t rows) {
    // Cells the data skips read as cleared, which matches an encoder that leaves out cleared cells
    // at a row's end.
    std::vector<ScreenCell> cells(rows * kCrunchedRowCells, kClearedCell);
    decodeCrunchedCells(data.data(), static_cast<uint16_t>(data.size()),
                        [&](uint32_t index, uint8_t character, uint8_t attribute) {
                            // ASSERT returns from this lambda alone: the decoder carries on, but
                            // the store below is skipped, so no index past the vector is used.
                            ASSERT_LT(index, cells.size());
                            cells[index] = {character, attribute};
                        });
    return cells;
}

// Pads the given cells to one full row with cleared cells, so a case lists just the cells it is
// about.
std::vector<ScreenCell> rowOf(std::vector<ScreenCell> start) {
    start.resize(kCrunchedRowCells, kClearedCell);
    return start;
}

struct EncodeCase {
    const char* name;
    std::vector<ScreenCell> cells;
    std::vector<uint8_t> bytes;
};

TEST(CrunchScreen, ChoosesTheShortestCodes) {
    // The space in colour 7 has to equal the cleared cell, or the case with trailing cells could
    // not decode back to its input.
    const ScreenCell a{'A', 0x1E}, b{'B', 0x1E}, space{' ', 0x07}, dot{'.', 0x07};
    // A run is chosen when it saves bytes: three spaces take two bytes as a run, while two spaces
    // tie and stay literals. Other characters need three bytes for a run, so it pays from four on.
    // From 1C to 9C just the blink bit differs, hence the single code 1B.
    const std::vector<EncodeCase> cases = {
        {"ClearedScreenIsEmpty", rowOf({}), {}},
        {"ColourOnceForCellsOfOneColour", rowOf({a, b, a}), {0x0E, 0x11, 'A', 'B', 'A'}},
        {"OnlyTheChangedPartOfTheColour",
         rowOf({a, {'C', 0x1C}, {'D', 0x9C}}),
         {0x0E, 0x11, 'A', 0x0C, 'C', 0x1B, 'D'}},
        {"TwoSpacesStayLiterals", rowOf({space, space, dot}), {0x07, ' ', ' ', '.'}},
        {"ThreeSpacesBecomeARun", rowOf({space, space, space, dot}), {0x07, 0x19, 0x02, '.'}},
        {"FourRepeatsBecomeARun", rowOf({dot, dot, dot, dot}), {0x07, 0x1A, 0x03, '.'}},
        {"ThreeRepeatsStayLiterals", rowOf({dot, dot, dot}), {0x07, '.', '.', '.'}},
        {"ControlCodesNeedARun", rowOf({{0x01, 0x07}}), {0x07, 0x1A, 0x00, 0x01}},
        {"TrailingClearedCellsAreLeftOut", rowOf({dot, space, space, space}), {0x07, '.'}},
        {"SpacesInAnotherColourAreKept", rowOf({dot, {' ', 0x17}}), {0x07, '.', 0x11, ' '}},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crunchScreen(c.cells), c.bytes);
        // Decodes the expected bytes rather than the encoder's output, so a wrong entry in the
        // table shows up as well.
        EXPECT_EQ(decodeToCells(c.bytes, 1), c.cells);
    }
}

TEST(CrunchScreen, NewLinesBetweenRowsAndNoneForClearedRowsAtTheEnd) {
    std::vector<ScreenCell> cells(4 * kCrunchedRowCells, kClearedCell);
    // The only cell set is the first of the third row: two new lines lead there, and the cleared
    // fourth row adds no code.
    cells[2 * kCrunchedRowCells] = {'x', 0x07};
    EXPECT_EQ(crunchScreen(cells), (std::vector<uint8_t>{0x18, 0x18, 0x07, 'x'}));
}

TEST(CrunchScreen, FullRowsOfOneCharacterTakeARunEach) {
    const auto cells = std::vector<ScreenCell>(3 * kCrunchedRowCells, ScreenCell{0xDB, 0x4F});
    const auto bytes = crunchScreen(cells);
    // That is 13 bytes. The colour is set once, as foreground 0F and background 14, and carries
    // over to the later rows.
    EXPECT_EQ(bytes.size(), 2 + 3 * 3 + 2);  // colour, a run per row, the new lines
    EXPECT_EQ(decodeToCells(bytes, 3), cells);
}

// Random screens from a small alphabet, so that runs, blanks and colour changes all occur.
TEST(CrunchScreen, RandomScreensSurviveTheRoundTrip) {
    std::mt19937 random(486);
    // Spaces are repeated to make blanks frequent. The values below 0x20 cannot stand as literals
    // and have to go through a run.
    const uint8_t characters[] = {' ',  ' ',  ' ',  'A',  'z',  0x00,
                                  0x01, 0x1F, 0x7F, 0xB0, 0xDB, 0xFF};
    const uint8_t attributes[] = {0x07, 0x07, 0x0F, 0x1E, 0x80, 0xF0, 0x00, 0x8C};
    for (int round = 0; round < 300; ++round) {
        const size_t rows = 1 + random() % 50;
        std::vector<ScreenCell> cells(rows * kCrunchedRowCells, kClearedCell);
        // The inner loop advances i. A repeat of 0 writes nothing, and the next pass draws again.
        for (size_t i = 0; i < cells.size();) {
            const ScreenCell cell{characters[random() % sizeof characters],
                                  attributes[random() % sizeof attributes]};
            // One draw in four may repeat up to 299 times, which crosses row ends.
            const size_t repeat = random() % 4 == 0 ? random() % 300 : 1;
            for (size_t k = 0; k < repeat && i < cells.size(); ++k) cells[i++] = cell;
        }
        for (size_t row = 0; row < rows; ++row) {  // some rows end in cleared cells
            if (random() % 3 == 0) {
                // keep can be 0, which clears the whole row.
                const size_t keep = random() % kCrunchedRowCells;
                for (size_t c = keep; c < kCrunchedRowCells; ++c) {
                    cells[row * kCrunchedRowCells + c] = kClearedCell;
                }
            }
        }
        const auto bytes = crunchScreen(cells);
        // The decoder takes a 16-bit length, and decodeToCells would cut a larger size short in
        // its cast.
        ASSERT_LE(bytes.size(), 0xFFFFu);
        ASSERT_EQ(decodeToCells(bytes, rows), cells) << "round " << round;
    }
}

}  // namespace

TEST(CrunchScreen, PaddingCountsNewLineCodesNotRunOperands) {
    // A run of 0x19 cells of character 0x18: neither operand is a new line.
    std::vector<uint8_t> code = {0x41, 0x1A, 0x18, 0x18, 0x18, 0x19, 0x18};
    // Of the four 0x18 bytes the third is the new line; the first two are a run's count and
    // character, the last the count of a space run.
    EXPECT_EQ(countNewLines(code), 1);
    // The target is a total, not an addition: one new line is there, so two are appended.
    padNewLines(code, 3);
    EXPECT_EQ(code, (std::vector<uint8_t>{0x41, 0x1A, 0x18, 0x18, 0x18, 0x19, 0x18, 0x18, 0x18}));
    padNewLines(code, 2);  // already enough
    EXPECT_EQ(code.size(), 9u);
}
