// SPDX-License-Identifier: GPL-2.0-or-later
// The crunched screen decoder on a fresh machine: what lands in machine memory, and that nothing
// outside the region it was given is touched.

#include "screen/crunched_screen_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/test_machine.h"

namespace {

// Each test fills memory with a marker byte, has the decoder write a short code string over it,
// and reads the bytes back, so a byte that still holds 0xEE counts as not written. The table test
// builds its expected memory from a list of cells; the others check chosen addresses, region ends
// or guard bands. The fill has to come before the decode, because the tests judge what was left
// alone as well as what was written.
constexpr uint8_t kUntouched = 0xEE;
// Linear form of segment 0xB800, offset 0, the address handed to the decoder: 0xB800 * 16 =
// 0xB8000.
constexpr uint32_t kScreen = 0xB8000;
// Room for 50 rows of 80 cells at two bytes each.
constexpr uint32_t kPageBytes = 8000;

// The index counts cells, not bytes: cell 80 is the start of the second row, and its character
// lies at byte 160 with the attribute at byte 161.
struct Cell {
    uint32_t index;
    uint8_t character;
    uint8_t attribute;
};

struct DecodeCase {
    const char* name;
    std::vector<uint8_t> data;
    std::vector<Cell> written;  // applied in order: a later cell overwrites an earlier one
};

std::vector<uint8_t> repeated(uint8_t value, size_t count) {
    // The parentheses matter: braces would make a list of two bytes, the count and the value.
    return std::vector<uint8_t>(count, value);
}

std::vector<uint8_t> joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Cell> run(uint32_t first, size_t count, uint8_t character, uint8_t attribute) {
    std::vector<Cell> cells;
    for (size_t i = 0; i < count; ++i) {
        cells.push_back({first + static_cast<uint32_t>(i), character, attribute});
    }
    return cells;
}

// Expected cells for 07 19 02 41: colour 7, a space run whose count byte 2 means three cells, then
// 'A' directly behind it in cell 3.
std::vector<Cell> spacesThenA() {
    std::vector<Cell> cells = run(0, 3, ' ', 7);
    cells.push_back({3, 'A', 7});
    return cells;
}

std::vector<DecodeCase> decodeCases() {
    std::vector<uint8_t> letters80, letters81;
    // The first 80 letters go to letters80; the one left over, i = 80, is 'c' (80 % 26 = 2). The
    // insert below puts the 80 in front of it.
    for (int i = 0; i < 81; ++i) (i < 80 ? letters80 : letters81).push_back(uint8_t('a' + i % 26));
    letters81.insert(letters81.begin(), letters80.begin(), letters80.end());

    std::vector<Cell> row80 = {};
    for (uint32_t i = 0; i < 80; ++i) row80.push_back({i, letters80[i], 0});
    std::vector<Cell> row80a = row80;
    // A new line counts from the start of the current row, so after exactly 80 characters it leads
    // to cell 80, not to cell 160.
    row80a.push_back({80, 'A', 0});
    std::vector<Cell> row81b = row80;
    // The 81st letter spills into cell 80, and the new line then returns to that same cell, so 'B'
    // replaces it.
    row81b.push_back({80, letters81[80], 0});
    row81b.push_back({80, 'B', 0});

    // Run counts are stored one less than the cells they give: FF means 256. Colour codes change
    // one part of the attribute each: after 1B (80) and 13 (B0), 0C gives BC.
    return {
        {"LengthZeroWritesNothing", {}, {}},
        {"EveryScreenStartsBlackOnBlack", {0x41}, {{0, 'A', 0x00}}},
        {"ForegroundThenBackground", {0x0E, 0x11, 0x41}, {{0, 'A', 0x1E}}},
        {"BackgroundKeepsBlink", {0x1B, 0x12, 0x41}, {{0, 'A', 0xA0}}},
        {"ForegroundKeepsBackgroundAndBlink", {0x1B, 0x13, 0x0C, 0x41}, {{0, 'A', 0xBC}}},
        {"BlinkTwiceIsNoBlink", {0x1B, 0x1B, 0x41}, {{0, 'A', 0x00}}},
        {"SpaceRunOfOne", {0x19, 0x00}, {{0, ' ', 0x00}}},
        {"SpaceRunKeepsPositionBehindIt", {0x07, 0x19, 0x02, 0x41}, spacesThenA()},
        {"CharacterRunOf256", {0x1A, 0xFF, 0x2A}, run(0, 256, '*', 0)},
        {"CharacterRunShowsControlCodes", {0x1A, 0x02, 0x01}, run(0, 3, 0x01, 0)},
        {"TwoNewLinesReachRowTwo", {0x18, 0x18, 0x41}, {{160, 'A', 0}}},
        {"FullRowThenNewLine", joined(letters80, {0x18, 0x41}), row80a},
        {"OverlongRowIsOverwrittenByNextRow", joined(letters81, {0x18, 0x42}), row81b},
        {"UnusedCodesAreConsumed", {0x1C, 0x1D, 0x1E, 0x1F, 0x41}, {{0, 'A', 0}}},
        {"SpaceRunWithoutCountEndsDecoding", {0x41, 0x19}, {{0, 'A', 0}}},
        {"CharacterRunWithoutCountEndsDecoding", {0x41, 0x1A}, {{0, 'A', 0}}},
        {"CharacterRunWithoutCharacterEndsDecoding", {0x41, 0x1A, 0x05}, {{0, 'A', 0}}},
        {"NewLineCodesAloneWriteNothing", repeated(0x18, 60), {}},
    };
}

// GoogleTest builds a new fixture for each TEST_F, so tests share no memory, but the cases looped
// over inside one test do.
class DecodeOnMachine : public ::testing::Test {
  protected:
    void fill(uint32_t from, uint32_t bytes, uint8_t value) {
        for (uint32_t i = 0; i < bytes; ++i) tm.machine.memory().write8(from + i, value);
    }
    uint8_t at(uint32_t linear) const { return tm.machine.memory().read8(linear); }

    test::TestMachine tm;
};

TEST_F(DecodeOnMachine, TableOfCodes) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        // Wipes what the previous case left behind. The 64 bytes past the page catch a write
        // running over its end.
        fill(kScreen, kPageBytes + 64, kUntouched);
        std::vector<uint8_t> expected(kPageBytes + 64, kUntouched);
        for (const Cell& cell : c.written) {
            expected[cell.index * 2] = cell.character;
            expected[cell.index * 2 + 1] = cell.attribute;
        }
        decodeCrunchedScreen(c.data.data(), pc::FarAddress{0xB800, 0},
                             static_cast<uint16_t>(c.data.size()));
        // Compares untouched bytes too, so a stray write fails the case just as a missing cell
        // does.
        for (uint32_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(at(kScreen + i), expected[i]) << "byte " << i;
        }
    }
}

TEST_F(DecodeOnMachine, NoByteBeyondTheLengthIsRead) {
    const uint8_t data[] = {0x41, 0x42, 0x1A, 0x03, 0x43};
    fill(kScreen, 16, kUntouched);
    // With length 1 the 'B' is not decoded, so the second cell keeps its fill.
    decodeCrunchedScreen(data, pc::FarAddress{0xB800, 0}, 1);
    EXPECT_EQ(at(kScreen), 'A');
    EXPECT_EQ(at(kScreen + 2), kUntouched);
    decodeCrunchedScreen(data, pc::FarAddress{0xB800, 0}, 4);  // the run's character lies beyond
    EXPECT_EQ(at(kScreen + 2), 'B');
    EXPECT_EQ(at(kScreen + 4), kUntouched);
}

TEST_F(DecodeOnMachine, CellsAtTheRegionsEndAreDropped) {
    const uint8_t data[] = {0x0E, 0x1A, 0x09, 0x2A};  // ten cells
    // Ten cells need 20 bytes, so 20 is an exact fit, 0 allows no cell, and the odd sizes end in
    // the middle of one.
    for (uint32_t region : {0u, 1u, 2u, 5u, 6u, 20u}) {
        SCOPED_TRACE(region);
        fill(kScreen, 32, kUntouched);
        decodeCrunchedScreen(data, pc::FarAddress{0xB800, 0}, sizeof data, region);
        // For region 5 this gives 4: two cells are written and the fifth byte stays as it was.
        const uint32_t whole = region / 2 * 2;  // a cell is written whole or not at all
        for (uint32_t i = 0; i < 32; ++i) {
            const uint8_t want = i >= whole ? kUntouched : (i % 2 ? 0x0E : '*');
            ASSERT_EQ(at(kScreen + i), want) << "byte " << i;
        }
    }
}

TEST_F(DecodeOnMachine, DestinationAnywhereInMemory) {
    const uint8_t data[] = {0x18, 0x0A, 0x41};
    // 0x1234:0x10 is linear 0x12350. The 200 bytes cover the first row and 20 cells of the second,
    // where the 'A' lands after the new line.
    fill(0x12340 + 0x10, 200, kUntouched);
    decodeCrunchedScreen(data, pc::FarAddress{0x1234, 0x10}, sizeof data);
    EXPECT_EQ(at(0x12350 + 160), 'A');
    EXPECT_EQ(at(0x12350 + 161), 0x0A);
    // A new line moves the position without clearing the row it skips.
    EXPECT_EQ(at(0x12350), kUntouched);
}

TEST_F(DecodeOnMachine, RegionEndsWithItsSegment) {
    const uint8_t data[] = {0x1A, 0x03, 0x2A};  // four cells from offset 0xFFFC: two fit
    // Offset 0xFFFC leaves four bytes in the segment although the region allows 100. An offset
    // that wrapped round to 0 would write here, at the segment's start.
    fill(0x10000, 16, kUntouched);
    fill(0x20000 - 4, 4, kUntouched);
    decodeCrunchedScreen(data, pc::FarAddress{0x1000, 0xFFFC}, sizeof data, 100);
    EXPECT_EQ(at(0x1FFFC), '*');
    EXPECT_EQ(at(0x1FFFE), '*');
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(at(0x10000 + i), kUntouched) << i;
}

// Random byte strings, random region sizes: whatever the data, only the region is written.
TEST_F(DecodeOnMachine, RandomDataNeverWritesOutsideTheRegion) {
    // The fixed seed repeats the same rounds on each run, so the round number in a failure message
    // is enough to find the data again.
    std::mt19937 random(1991);
    constexpr uint32_t kGuard = 256;
    constexpr uint32_t kBase = 0x20000;
    for (int round = 0; round < 300; ++round) {
        const auto region = static_cast<uint32_t>(random() % 9000);
        // At most 255 + 8999 bytes into the segment, so here the region's size sets the limit and
        // not the segment's end.
        const auto offset = static_cast<uint16_t>(random() % 0x100);
        std::vector<uint8_t> data(random() % 1200);
        // Two bytes in three fall below 0x20, where the colour, new line and run codes lie; the
        // rest may take any value.
        for (uint8_t& b : data) b = static_cast<uint8_t>(random() % 3 ? random() % 0x20 : random());
        const uint32_t start = kBase + offset;
        fill(start - kGuard, region + 2 * kGuard, kUntouched);
        decodeCrunchedScreen(data.data(), pc::FarAddress{kBase >> 4, offset},
                             static_cast<uint16_t>(data.size()), region);
        // Looks at the 256 bytes on either side; what was drawn inside the region is not compared.
        for (uint32_t i = 0; i < kGuard; ++i) {
            ASSERT_EQ(at(start - kGuard + i), kUntouched) << "round " << round;
            ASSERT_EQ(at(start + region + i), kUntouched) << "round " << round;
        }
    }
}

}  // namespace
