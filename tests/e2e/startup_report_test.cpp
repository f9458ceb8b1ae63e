// SPDX-License-Identifier: GPL-2.0-or-later
// The start-up report as the machine's profile makes it, through the real binary.

#include <gtest/gtest.h>

#include "headless_run.h"

namespace {

struct ReportCase {
    const char* name;
    std::string options;
    std::vector<std::string> lines;  // the report's first lines, as the screen shows them
};

class StartupReport : public testing::TestWithParam<ReportCase> {};

TEST_P(StartupReport, NamesTheMachineThenWaitsForAKey) {
    e2e::HeadlessRun run;
    const e2e::RunResult result = run.run("", GetParam().options);
    EXPECT_EQ(result.exitStatus, 3);  // nobody presses the key
    std::string expected;
    for (const std::string& line : GetParam().lines) expected += line + "\n";
    EXPECT_EQ(result.screen.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, StartupReport,
    testing::Values(
        ReportCase{"Dos622WithCard",
                   "--cpu 80286 --dos 6.22 --sound-blaster 0x220",
                   {"Running on a 80286...", "Running under DOS 6.22...", "VGA detected...",
                    "SoundBlaster detected at port 0x220...", "", "Press any key to continue..."}},
        ReportCase{"WindowsEnhanced",
                   "--cpu 8086 --windows enhanced:3.10",
                   {"Running on a 8086...", "Running under Windows 386 Enhanced mode 3.10...",
                    "VGA detected...", "", "Press any key to continue..."}},
        ReportCase{"WindowsStandard",
                   "--windows standard --sound-blaster 0x260",
                   {"Running on a 80386...", "Running under Windows Standard mode 3.0...",
                    "VGA detected...", "SoundBlaster detected at port 0x260..."}},
        ReportCase{
            "Os2Box", "--dos 20.30", {"Running on a 80386...", "Running under OS/2 DOS 2.30..."}},
        ReportCase{"Desqview",
                   "--desqview 2.26 --windows enhanced:3.10",
                   {"Running on a 80386...", "Running under DESQview 2.26..."}},
        // Without a VGA the font loader says so first and waits for its own key.
        ReportCase{
            "NoVga",
            "--no-vga",
            {"FontClass: Sorry, this requires atleast a VGA! Press any key to continue..."}}),
    [](const testing::TestParamInfo<ReportCase>& param) { return param.param.name; });

TEST(StartupReportRuns, WithoutAVgaEveryStepStillRunsToTheFile) {
    e2e::HeadlessRun run;
    std::string keys = "{Enter}{Enter}{Enter}{Enter}Nova{Enter}";
    for (int i = 0; i < 27; ++i) keys += "{Enter}";
    const e2e::RunResult result = run.run(keys, "--no-vga");
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(result.files, std::vector<std::string>{"N-KVX.APP"});
    EXPECT_NE(result.screen.find("Generating N-KVX.APP, done."), std::string::npos);
}

// Started in a 40-column mode, the report is printed there; the title and form still get their
// own modes and the run ends in 80 columns.
TEST(StartupReportRuns, AFortyColumnStartStillEndsInEightyColumns) {
    e2e::HeadlessRun run;
    const e2e::RunResult report = run.run("", "--video-mode 1");
    EXPECT_EQ(report.screen.substr(0, 22), "Running on a 80386...\n");
    const e2e::RunResult quit = run.run("{Enter}{Enter}{Esc}", "--video-mode 1");
    EXPECT_EQ(quit.exitStatus, 0);
    EXPECT_EQ(quit.screen.substr(0, quit.screen.find('\n')),
              "  KVX Application Generator was coded by Zed Hollow [KVX].");
}

// Started in the monochrome mode, the menu and the fields still show on the colour screen.
TEST(StartupReportRuns, AMonochromeStartStillShowsTheMenu) {
    e2e::HeadlessRun run;
    const e2e::RunResult result = run.run("{Enter}{Enter}", "--video-mode 7");
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_NE(result.screen.find("Apply as a"), std::string::npos) << result.screen;
    EXPECT_NE(result.screen.find("      Coder"), std::string::npos);
}

}  // namespace
