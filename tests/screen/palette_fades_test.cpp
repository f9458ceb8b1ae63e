// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/palette_fades.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "screen/dac_entries.h"
#include "screen/font_class.h"
#include "screen/retrace.h"
#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

constexpr uint16_t kStatusPort = 0x3DA, kReadIndex = 0x3C7, kWriteIndex = 0x3C8, kData = 0x3C9;

// A colour table unlike the power-on one, with every component value 0-63 in use.
std::array<pc::Rgb6, 256> distinctColours() {
    std::array<pc::Rgb6, 256> colours{};
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<uint8_t>(i % 64), static_cast<uint8_t>((i * 7 + 3) % 64),
                      static_cast<uint8_t>((255 - i) % 64)};
    return colours;
}

void fillSavedPalette(uint8_t value) {
    for (auto& entry : savedPalette) entry[0] = entry[1] = entry[2] = value;
}

// One fade step as the ports saw it: the status reads before it and the level it wrote.
struct Step {
    bool sawRetraceEnd = false;     // a read with bit 3 clear came before ...
    bool startedInRetrace = false;  // ... the last read, which had bit 3 set
    int level = -1;
    bool wroteAllEntriesInOrder = true;
};

// Splits the port log of fades over a saved palette of all 63s (so every byte written is the
// level itself) into steps.
std::vector<Step> stepsOf(const std::vector<pc::PortAccess>& log) {
    std::vector<Step> steps;
    Step current;
    size_t i = 0;
    while (i < log.size()) {
        if (!log[i].write && log[i].port == kStatusPort) {
            const bool inRetrace = (log[i].value & 0x08) != 0;
            if (!inRetrace) current.sawRetraceEnd = true;
            current.startedInRetrace = inRetrace && current.sawRetraceEnd;
            ++i;
            continue;
        }
        // 256 entries of index, red, green, blue.
        current.level = log[i + 1].value;
        for (int index = 0; index < 256; ++index, i += 4) {
            const bool ok = i + 3 < log.size() && log[i].write && log[i].port == kWriteIndex &&
                            log[i].value == index && log[i + 1].port == kData &&
                            log[i + 2].port == kData && log[i + 3].port == kData &&
                            log[i + 1].write && log[i + 2].write && log[i + 3].write &&
                            log[i + 1].value == current.level &&
                            log[i + 2].value == current.level && log[i + 3].value == current.level;
            if (!ok) {
                current.wroteAllEntriesInOrder = false;
                return steps;
            }
        }
        steps.push_back(current);
        current = Step{};
    }
    return steps;
}

TEST_F(ScreenTest, DacEntriesGoThroughTheIndexAndDataPorts) {
    machine().recordPorts = true;
    writeDacEntry(200, 1, 2, 3);
    vga().dac[17] = {40, 50, 60};
    uint8_t red = 0, green = 0, blue = 0;
    readDacEntry(17, red, green, blue);

    EXPECT_EQ(vga().dac[200], (pc::Rgb6{1, 2, 3}));
    EXPECT_EQ(red, 40);
    EXPECT_EQ(green, 50);
    EXPECT_EQ(blue, 60);
    const auto& log = machine().ports;
    ASSERT_EQ(log.size(), 8u);
    const pc::PortAccess expected[8] = {
        {kWriteIndex, 200, true}, {kData, 1, true},   {kData, 2, true},   {kData, 3, true},
        {kReadIndex, 17, true},   {kData, 40, false}, {kData, 50, false}, {kData, 60, false}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(log[i].port, expected[i].port) << i;
        EXPECT_EQ(log[i].value, expected[i].value) << i;
        EXPECT_EQ(log[i].write, expected[i].write) << i;
    }
}

TEST_F(ScreenTest, SavePaletteCapturesAllEntries) {
    vga().dac = distinctColours();
    savePalette();
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ((pc::Rgb6{savedPalette[i][0], savedPalette[i][1], savedPalette[i][2]}),
                  vga().dac[i])
            << i;
    }
}

TEST_F(ScreenTest, PaletteLevelScalesTruncating) {
    struct Case {
        uint8_t saved, level, expected;
    };
    const Case cases[] = {{42, 32, 21}, {21, 62, 20}, {63, 1, 1}, {63, 63, 63},
                          {17, 63, 17}, {63, 0, 0},   {1, 62, 0}, {42, 31, 20}};
    for (const Case& c : cases) {
        fillSavedPalette(c.saved);
        setPaletteLevel(c.level);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(vga().dac[i], (pc::Rgb6{c.expected, c.expected, c.expected}))
                << int(c.saved) << " at level " << int(c.level) << ", entry " << i;
    }
}

TEST_F(ScreenTest, FullLevelWritesTheSavedColoursAndZeroWritesBlack) {
    vga().dac = distinctColours();
    savePalette();
    vga().dac.fill({9, 9, 9});
    setPaletteLevel(63);
    EXPECT_EQ(vga().dac, distinctColours());
    setPaletteLevel(0);
    for (const pc::Rgb6& entry : vga().dac) EXPECT_EQ(entry, (pc::Rgb6{0, 0, 0}));
}

TEST_F(ScreenTest, EveryFadeStepFollowsARetraceStartAndWritesAllEntries) {
    fillSavedPalette(63);
    machine().recordPorts = true;
    fadeOut(5);
    std::vector<Step> out = stepsOf(machine().ports);
    machine().ports.clear();
    fadeIn(5);
    std::vector<Step> in = stepsOf(machine().ports);

    ASSERT_EQ(out.size(), 64u);
    ASSERT_EQ(in.size(), 64u);
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(out[s].level, 63 - s) << "fade out step " << s;
        EXPECT_EQ(in[s].level, s) << "fade in step " << s;
        EXPECT_TRUE(out[s].startedInRetrace && in[s].startedInRetrace) << s;
        EXPECT_TRUE(out[s].wroteAllEntriesInOrder && in[s].wroteAllEntriesInOrder) << s;
    }
}

TEST_F(ScreenTest, FadeOutThenInEndsOnTheSavedColours) {
    vga().dac = distinctColours();
    savePalette();
    fadeOut(5);
    for (const pc::Rgb6& entry : vga().dac) ASSERT_EQ(entry, (pc::Rgb6{0, 0, 0}));
    vga().dac[3] = {63, 0, 0};  // drawn over while black: the fade in still ends on the saved
    fadeIn(5);
    EXPECT_EQ(vga().dac, distinctColours());
    fadeOut(0);
    fadeIn(0);
    EXPECT_EQ(vga().dac, distinctColours());
}

TEST_F(ScreenTest, FadeInWithNothingSavedStaysBlack) {
    ASSERT_NE(vga().dac[7], (pc::Rgb6{0, 0, 0}));  // the power-on colours are not black
    fadeIn(5);
    for (const pc::Rgb6& entry : vga().dac) EXPECT_EQ(entry, (pc::Rgb6{0, 0, 0}));
}

TEST_F(ScreenTest, AFadeTakesSixtyFourFramesUnlessTheStepDelayOutlastsAFrame) {
    struct Case {
        uint8_t delayMs;
        double frames;  // from the start until the fade returns, about
    };
    const double frameMs = std::chrono::duration<double, std::milli>(pc::kFramePeriod).count();
    const Case cases[] = {{0, 64}, {5, 64}, {20, 128}};
    for (const Case& c : cases) {
        const pc::Duration start = machine().now();
        fadeOut(c.delayMs);
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(machine().now() - start).count();
        EXPECT_GE(elapsedMs / frameMs, c.frames - 1.0) << "delay " << int(c.delayMs);
        EXPECT_LE(elapsedMs / frameMs, c.frames + 1.0) << "delay " << int(c.delayMs);
    }
}

TEST_F(ScreenTest, WaitForRetraceReturnsAtARetraceStart) {
    for (int i = 0; i < 3; ++i) {
        waitForNextRetraceStart();
        EXPECT_TRUE(machine().inVerticalRetrace());
        const auto intoFrame = machine().now() % pc::kFramePeriod;
        EXPECT_LT(intoFrame, pc::kRetraceLength);
    }
}

pc::Profile profileWith(bool busTimed, uint8_t videoMode) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.busTimed = busTimed;
    profile.videoMode = videoMode;
    return profile;
}

// The start of each step (the write of DAC index 0) and the level it wrote, from the port log.
struct StepStart {
    pc::Duration at;
    int level;
};
std::vector<StepStart> stepStartsOf(const std::vector<pc::PortAccess>& log) {
    std::vector<StepStart> starts;
    for (size_t i = 0; i + 1 < log.size(); ++i)
        if (log[i].write && log[i].port == kWriteIndex && log[i].value == 0)
            starts.push_back({log[i].at, log[i + 1].value});
    return starts;
}

double framesOf(pc::Duration d) {
    return std::chrono::duration<double>(d) / std::chrono::duration<double>(pc::kFramePeriod);
}

// Bus-timed, the machine's poll loops spin as on a PC, a port read a microsecond, with no sleep
// to find the retrace for them: the wait itself has to keep up with the frame.
class BusTimedTest : public ScreenTest {
  protected:
    BusTimedTest() : ScreenTest(profileWith(true, 3)) {}
};

TEST_F(BusTimedTest, EveryFadeStepStartsInsideARetraceOneFrameAfterTheLast) {
    fillSavedPalette(63);
    machine().recordPorts = true;
    for (const bool out : {true, false}) {
        machine().ports.clear();
        const pc::Duration start = machine().now();
        out ? fadeOut(5) : fadeIn(5);
        const double frames = framesOf(machine().now() - start);
        EXPECT_GE(frames, 62.0) << (out ? "out" : "in");
        EXPECT_LE(frames, 66.0) << (out ? "out" : "in");
        const std::vector<StepStart> steps = stepStartsOf(machine().ports);
        ASSERT_EQ(steps.size(), 64u);
        for (int s = 0; s < 64; ++s) {
            EXPECT_EQ(steps[s].level, out ? 63 - s : s) << s;
            EXPECT_LT(steps[s].at % pc::kFramePeriod, pc::kRetraceLength)
                << "step " << s << " began outside the retrace";
            if (s > 0) {
                EXPECT_NEAR(framesOf(steps[s].at - steps[s - 1].at), 1.0, 0.01) << s;
            }
        }
    }
}

// In mode 7 port 0x3DA reads 0xFF: the first retrace wait gives up after two BIOS ticks, and
// the rest of the fade runs at the pace of its delays, ending black (or on the saved colours)
// as usual: both with the machine sleeping on repeated reads and bus-timed.
class MonochromeTest : public ::testing::TestWithParam<bool> {
  protected:
    MonochromeTest() : pc_(profileWith(GetParam(), 7)) { resetScreenState(); }
    ~MonochromeTest() override { resetScreenState(); }
    pc::Machine& machine() { return pc_.machine; }
    pc::Vga& vga() { return pc_.machine.vga(); }

    test::TestMachine pc_;
};

TEST_P(MonochromeTest, AFadePacedBy3DAGivesUpOnceAndEndsWithinTheBound) {
    fillSavedPalette(63);
    const auto tick = std::chrono::nanoseconds(54'925'494);
    pc::Duration before = machine().now();
    fadeOut(0);
    EXPECT_GE(machine().now() - before, tick) << "the first wait gave up too soon";
    EXPECT_LE(machine().now() - before, tick * 3 + std::chrono::milliseconds(10));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(vga().dac[i], pc::Rgb6{}) << i;
    before = machine().now();
    fadeIn(5);
    EXPECT_LT(machine().now() - before, std::chrono::seconds(2));
    EXPECT_LE(machine().now() - before, tick * 3 + std::chrono::milliseconds(64 * 5 + 10));
    EXPECT_EQ(vga().dac[255], (pc::Rgb6{63, 63, 63}));
}

INSTANTIATE_TEST_SUITE_P(SleepingAndBusTimed, MonochromeTest, ::testing::Bool());

class NoVgaTest : public ScreenTest {
  protected:
    NoVgaTest() : ScreenTest(screen_test::profileWithoutVga()) {}
};

TEST_F(NoVgaTest, FadesAreSkippedAndNothingHangs) {
    pc_.type("x");
    FontClass font;
    ASSERT_EQ(font.vgaPresent, 0);
    machine().recordPorts = true;
    savePalette();
    fadeOut(5);
    fadeIn(5);
    for (const pc::PortAccess& access : machine().ports)
        EXPECT_NE(access.port, kWriteIndex) << "a fade wrote the colour table";
    waitForNextRetraceStart();  // returns, whatever the status port does without a VGA
}

}  // namespace
