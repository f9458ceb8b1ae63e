// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/environment_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/test_machine.h"

namespace {

// Runs detectEnvironment() on simulated machines and checks the code it returns, the version it
// stores and the flags it sets. Each table row becomes a pc::Profile, the TestMachine built from
// it supplies the DOS, Windows and DESQview answers, and the results are read back from globals.
// The profile must be complete before the machine is built, and the machine must exist before
// detection runs. The environment code is also the index of its row in environmentVersions.
struct EnvironmentCase {
    const char* name;
    pc::Version dos;
    pc::WindowsMode windows;
    pc::Version windowsVersion;
    std::optional<pc::Version> desqview;
    int16_t code;
    EnvironmentVersion version;
};

class EnvironmentDetection : public testing::TestWithParam<EnvironmentCase> {
  protected:
    void SetUp() override {
        // These globals outlive a test, so without the -1 fill a version stored by an earlier case
        // could satisfy this one.
        std::fill(std::begin(environmentVersions), std::end(environmentVersions),
                  EnvironmentVersion{-1, -1});
    }
};

TEST_P(EnvironmentDetection, NamesTheEnvironmentAndItsVersion) {
    const EnvironmentCase& c = GetParam();
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.dos = c.dos;
    profile.windows = c.windows;
    profile.windowsVersion = c.windowsVersion;
    profile.desqview = c.desqview;
    test::TestMachine tm(profile);

    EXPECT_EQ(detectEnvironment(), c.code);
    EXPECT_EQ(environmentResult, c.code);
    EXPECT_EQ(environmentVersions[c.code].major, c.version.major);
    EXPECT_EQ(environmentVersions[c.code].minor, c.version.minor);
}

using pc::WindowsMode;
// Under OS/2 the DOS major is ten times the reported one: 20.30 gives 2.30 and 10.10 gives 1.10.
// Enhanced-mode majors 0x80, 0xFF and 0x01 mean no Windows, so those rows fall back to code 0 and
// the DOS version.
INSTANTIATE_TEST_SUITE_P(
    EveryCombination, EnvironmentDetection,
    testing::Values(
        EnvironmentCase{"PlainDos5", {5, 0}, WindowsMode::None, {}, {}, 0, {5, 0}},
        EnvironmentCase{"Dos622", {6, 22}, WindowsMode::None, {}, {}, 0, {6, 22}},
        EnvironmentCase{"Os2Box", {20, 30}, WindowsMode::None, {}, {}, 1, {2, 30}},
        EnvironmentCase{"Os2Version1", {10, 10}, WindowsMode::None, {}, {}, 1, {1, 10}},
        EnvironmentCase{"Desqview", {5, 0}, WindowsMode::None, {}, pc::Version{2, 42}, 2, {2, 42}},
        EnvironmentCase{"WindowsStandard", {5, 0}, WindowsMode::Standard, {}, {}, 3, {3, 0}},
        EnvironmentCase{"WindowsEnhanced", {5, 0}, WindowsMode::Enhanced, {3, 10}, {}, 4, {3, 10}},
        EnvironmentCase{
            "EnhancedAnswer80IsNoWindows", {5, 0}, WindowsMode::Enhanced, {0x80, 0}, {}, 0, {5, 0}},
        EnvironmentCase{
            "EnhancedAnswerFFIsNoWindows", {5, 0}, WindowsMode::Enhanced, {0xFF, 3}, {}, 0, {5, 0}},
        EnvironmentCase{
            "EnhancedAnswer01IsNoWindows", {5, 0}, WindowsMode::Enhanced, {0x01, 0}, {}, 0, {5, 0}},
        EnvironmentCase{"DesqviewBeatsWindows",
                        {5, 0},
                        WindowsMode::Enhanced,
                        {3, 10},
                        pc::Version{2, 26},
                        2,
                        {2, 26}},
        EnvironmentCase{"Os2BeatsEverything",
                        {20, 0},
                        WindowsMode::Standard,
                        {},
                        pc::Version{2, 0},
                        1,
                        {2, 0}}),
    [](const testing::TestParamInfo<EnvironmentCase>& param) { return param.param.name; });

TEST(EnvironmentDetectionDetails, TheOs2BoxLeavesTheDosRowAlone) {
    // This test has no fixture to fill the table, so it plants 7.7 itself; a DOS version stored in
    // row 0 would overwrite it.
    environmentVersions[0] = {7, 7};
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.dos = {20, 30};
    test::TestMachine tm(profile);
    detectEnvironment();
    EXPECT_EQ(environmentVersions[0].major, 7);
    EXPECT_EQ(environmentFlags, 0x02);
}

// Interrupt 2Fh with AX=1600h is the enhanced-mode query, so recording has to be on before
// detection starts.
TEST(EnvironmentDetectionDetails, StandardModeSkipsTheEnhancedModeCheck) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.windows = pc::WindowsMode::Standard;
    test::TestMachine tm(profile);
    tm.machine.recordInterrupts = true;
    detectEnvironment();
    const auto& calls = tm.machine.interrupts;
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const pc::InterruptCall& c) {
        return c.number == 0x2F && c.in.x.ax == 0x1600;
    }));
    // Bits 0 and 3, matching codes 0 and 3: plain DOS stays flagged beside standard mode, whereas
    // the OS/2 box above sets bit 1 alone.
    EXPECT_EQ(environmentFlags, 0x09);
}

}  // namespace
