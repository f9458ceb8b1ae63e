// SPDX-License-Identifier: GPL-2.0-or-later
// The whole run through the real binary, headless: report, title, menu, form, file.

#include <gtest/gtest.h>

#include "headless_run.h"

namespace {

// Zero times gives an empty string, which the first role of the menu relies on: it needs no
// {Down}.
std::string repeat(const std::string& keys, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += keys;
    return s;
}

const std::string kPastTheTitle = "{Enter}{Enter}";  // the report's key, then the title's

// A screen without a newline comes back whole, since find() then gives npos and substr() takes
// everything.
std::string firstLine(const std::string& screen) {
    return screen.substr(0, screen.find('\n'));
}

const char* const kCreditsBar = "  KVX Application Generator was coded by Zed Hollow [KVX].";

struct RoleRun {
    const char* name;
    std::string keys;
    const char* file;
    // The name of a file for expectedFile() to load, not the expected text itself.
    const char* expected;
};

class WholeRun : public testing::TestWithParam<RoleRun> {};

TEST_P(WholeRun, WritesTheApplicationFileByteForByte) {
    const RoleRun& r = GetParam();
    e2e::HeadlessRun run;
    const e2e::RunResult result = run.run(r.keys);
    // Status and file list are asserted before the contents, so a failed run stops here with its
    // error output instead of as a mismatch against a file that was not written.
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    ASSERT_EQ(result.files, std::vector<std::string>{r.file});
    EXPECT_EQ(run.file(r.file), e2e::expectedFile(r.expected));
    EXPECT_EQ(firstLine(result.screen), kCreditsBar);
    // The two newlines in front require a blank line above the message, and the one behind
    // requires the line to end at "done.".
    EXPECT_NE(result.screen.find(std::string("\n\nGenerating ") + r.file + ", done.\n"),
              std::string::npos)
        << result.screen;
}

// The key counts must fit the form. For AnsiArtist, three {Down} go from the first item to the
// fourth, {Enter} picks it, and 28 more {Enter} leave the 28 fields empty; with fewer, the script
// would run out and the status would be 3 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Roles, WholeRun,
    testing::Values(
        // A Coder who fills in some fields, skips others, goes back with Up and types past a
        // field's width.
        RoleRun{"Coder",
                kPastTheTitle + "{Enter}" + "Night Owl 2{Enter}jane roe{Enter}" +
                    "212{Enter}555{Enter}0199{Enter}" + "{Enter}{Enter}{Enter}" +
                    "Ice, Fire{Enter}{Enter}Because{Up}KVX{Enter}{Enter}" +
                    "12345678901234567890123456789012345678901234567890{Enter}{Enter}" +
                    "The Wall{Enter}212{Enter}555{Enter}1234{Enter}sysop{Enter}" +
                    "{Enter}{Enter}{Enter}{Enter}{Enter}{Up}99{Enter}{Enter}" +
                    "Edge{Enter}{Enter}{Enter}{Enter}cosysop{Enter}",
                "NO2-KVX.APP", "coder.txt"},
        // A Courier answers the days question between the affiliations and the reasons; Esc
        // moves on like Enter and ends the form on the last field.
        RoleRun{"Courier",
                kPastTheTitle + "{Down}{Enter}" + "Blue Lynx{Enter}" + repeat("{Enter}", 7) +
                    "{Enter}{Enter}" + "72{Enter}{Up}{Enter}" + "{Enter}{Enter}{Enter}" +
                    repeat("{Esc}", 15),
                "BL-KVX.APP", "courier.txt"},
        // A two-word role with every answer left empty.
        RoleRun{"AnsiArtist", kPastTheTitle + "{Down}{Down}{Down}{Enter}" + repeat("{Enter}", 28),
                "WHAT-KVX.APP", "ansi_artist.txt"}),
    [](const testing::TestParamInfo<RoleRun>& param) { return param.param.name; });

struct QuitRun {
    const char* name;
    std::string keys;
};

class QuitFromTheMenu : public testing::TestWithParam<QuitRun> {};

// Quitting exits with 0, just as a finished form does, so the status alone cannot tell them apart;
// the empty file list and the absent "Generating" line do.
TEST_P(QuitFromTheMenu, EndsWithTheCreditsBarAndNoFile) {
    e2e::HeadlessRun run;
    const e2e::RunResult result = run.run(GetParam().keys);
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_TRUE(result.files.empty());
    EXPECT_EQ(firstLine(result.screen), kCreditsBar);
    EXPECT_EQ(result.screen.find("Generating"), std::string::npos);
}

// The menu opens on its first item, and one {Up} from there reaches the quit item.
INSTANTIATE_TEST_SUITE_P(Menu, QuitFromTheMenu,
                         testing::Values(QuitRun{"QuitItem", kPastTheTitle + "{Up}{Enter}"},
                                         QuitRun{"Esc", kPastTheTitle + "{Esc}"}),
                         [](const testing::TestParamInfo<QuitRun>& param) {
                             return param.param.name;
                         });

TEST(WholeRunRoles, EveryRoleOfTheMenuReachesItsTitle) {
    // In menu order, because the loop takes titles[role - 1] for the item reached by role - 1
    // presses of {Down}: role 4 presses it three times and expects titles[3].
    const char* titles[8] = {
        "C·O·D·E·R",          "C·O·U·R·I·E·R",        "C·R·A·C·K·I·S·T", "A·N·S·I  A·R·T·I·S·T",
        "V·G·A  A·R·T·I·S·T", "D·I·S·T·R·O  S·I·T·E", "S·U·P·P·L·I·E·R", "O·T·H·E·R"};
    for (int role = 1; role <= 8; ++role) {
        // A new directory for each role: with no handle typed they all write WHAT-KVX.APP, and a
        // file left by the role before could otherwise pass for this one's.
        e2e::HeadlessRun run;
        // Role 2, the Courier, has the days question as an extra field, so it needs 29 presses.
        const int fields = role == 2 ? 29 : 28;
        const e2e::RunResult result = run.run(kPastTheTitle + repeat("{Down}", role - 1) +
                                              "{Enter}" + repeat("{Enter}", fields));
        ASSERT_EQ(result.exitStatus, 0) << "role " << role << ": " << result.errors;
        // The title is written here in UTF-8 and goes through dosText to match the file's bytes;
        // the newlines at both ends make the header a line of its own.
        const std::string header =
            test::dosText(std::string("\n─═ ") + titles[role - 1] + "   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n");
        EXPECT_NE(run.file("WHAT-KVX.APP").find(header), std::string::npos) << "role " << role;
    }
}

// An extended key at the report delivers two codes: the second ends the title's wait at once.
TEST(WholeRunKeys, AnArrowAtTheReportAlsoPassesTheTitle) {
    e2e::HeadlessRun run;
    // Two keys for three waits: the codes of {Right} pass the report and the title, which leaves
    // {Esc} for the menu. If the second code were dropped, {Esc} would go to the title and the
    // script would run out at the menu.
    const e2e::RunResult result = run.run("{Right}{Esc}");
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(firstLine(result.screen), kCreditsBar);
}

TEST(WholeRunKeys, AScriptThatEndsEarlyLeavesNoFile) {
    e2e::HeadlessRun run;
    // The script stops inside the Handle field, before its {Enter}. Status 3 marks a run whose
    // keys ran out, as opposed to 0 for one that ended by itself.
    const e2e::RunResult result = run.run(kPastTheTitle + "{Enter}Blue Lynx");
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_TRUE(result.files.empty());
    EXPECT_NE(result.errors.find("key script ran out"), std::string::npos);
}

}  // namespace
