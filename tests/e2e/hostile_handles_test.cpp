// SPDX-License-Identifier: GPL-2.0-or-later
// Handles that would change a path, through the real binary: the application file is always
// created in the current directory, named by at most four initials and "-KVX", and nothing else
// is created, neither there nor beside it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "headless_run.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

struct HostileHandle {
    const char* name;
    std::string typed;       // key-script text typed into the Handle field
    std::string fileName;    // as the host shows it (UTF-8)
    std::string handleLine;  // the file's Handle line, CP437 bytes
};

void PrintTo(const HostileHandle& h, std::ostream* out) {
    *out << h.name;
}

// The binary runs in <scratch>/cwd; <scratch> must hold nothing but cwd afterwards.
class HostileHandles : public testing::TestWithParam<HostileHandle> {
  protected:
    void SetUp() override { fs::create_directory(scratch_ / "cwd"); }

    // Coder, the handle, then Esc through the other 27 fields.
    int run(const std::string& handle) {
        std::string keys = "{Enter}{Enter}{Enter}" + handle + "{Enter}";
        for (int i = 0; i < 27; ++i) keys += "{Esc}";
        std::ofstream(scratch_ / "keys.txt", std::ios::binary) << keys;
        const std::string command = "cd '" + (scratch_ / "cwd").string() +
                                    "' && " KVX_BINARY
                                    " --headless --keys-file ../keys.txt --cpu 80386 "
                                    "--clock 1991-05-21T09:04:07.02 2> ../errors.txt";
        const int status = std::system(command.c_str());
        errors_ = test::readFile(scratch_ / "errors.txt");
        fs::remove(scratch_ / "keys.txt");
        fs::remove(scratch_ / "errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::set<std::string> entries(const fs::path& dir) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }

    test::ScratchDirectory scratchDirectory_;
    const fs::path& scratch_ = scratchDirectory_.path();
    std::string errors_;
};

TEST_P(HostileHandles, FileStaysInTheCurrentDirectoryWithAShortName) {
    const HostileHandle& h = GetParam();
    ASSERT_EQ(run(h.typed), 0) << errors_;

    EXPECT_EQ(entries(scratch_), std::set<std::string>{"cwd"}) << "written beside the directory";
    const std::set<std::string> files = entries(scratch_ / "cwd");
    ASSERT_EQ(files, std::set<std::string>{h.fileName});
    const fs::path file = scratch_ / "cwd" / h.fileName;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));

    // At most eight characters before ".APP", counted as DOS counts them: one a character.
    const std::u8string name = file.filename().u8string();
    size_t characters = 0;
    for (char8_t c : name) characters += (c & 0xC0) != 0x80;
    EXPECT_LE(characters, 8u + 4u) << h.fileName;
    EXPECT_TRUE(h.fileName.ends_with("-KVX.APP"));

    const std::string text = test::readFile(file);
    EXPECT_NE(text.find("\r\nHandle   :: " + h.handleLine + "\r\nReal Name:: \r\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with(test::dosText("─═ E·N·D   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HostileHandles,
    testing::Values(
        HostileHandle{"ParentThenBackslash", "..\\X", "X-KVX.APP", "..\\X"},
        HostileHandle{"ParentPath", "../../etc/passwd", "EP-KVX.APP", "../../etc/passwd"},
        HostileHandle{"AbsolutePath", "/tmp/evil", "TE-KVX.APP", "/tmp/evil"},
        HostileHandle{"SlashAlone", "/", "WHAT-KVX.APP", "/"},
        HostileHandle{"PointsOnly", "..", "WHAT-KVX.APP", ".."},
        HostileHandle{"DriveAndDosPath", "C:\\DOS\\X", "CDX-KVX.APP", "C:\\DOS\\X"},
        HostileHandle{"ColonBetweenWords", "a:b", "AB-KVX.APP", "a:b"},
        HostileHandle{"EveryRefusedCharacter", "\"*+,./:;<=>?[\\]|", "WHAT-KVX.APP",
                      "\"*+,./:;<=>?[\\]|"},
        HostileHandle{"Blanks", "     ", "WHAT-KVX.APP", "     "},
        // Control codes are typed into the handle but never reach the name; in the file a line
        // feed or the end-of-file code is a blank, so no answer can start a line of its own.
        HostileHandle{"ControlCodes", "☺☻♥♦Z", "Z-KVX.APP", "\x01\x02\x03\x04Z"},
        HostileHandle{"LineFeedForgingALine", "a◙Real Name:: X", "ARNX-KVX.APP", "a Real Name:: X"},
        HostileHandle{"EndOfFileCode", "x→y", "XY-KVX.APP", "x y"},
        // The program fuzzer's finding: the file's Handle line read "Ni", the name NO2.
        HostileHandle{"LineFeedInAWord", "Ni◙ Owl 2", "NO2-KVX.APP", "Ni  Owl 2"},
        // Code page 437 letters keep their case and are spelt in UTF-8 on the host.
        HostileHandle{"Cp437Letters", "é ñ Ü ÿ", "éñÜÿ-KVX.APP", "\x82 \xA4 \x9A \x98"},
        HostileHandle{"Cp437AfterALetter", "aé/ÿ", "Aÿ-KVX.APP", "a\x82/\x98"},
        HostileHandle{"OverlongWords", "a b c d e f g h i j", "ABCD-KVX.APP",
                      "a b c d e f g h i j"},
        HostileHandle{"OverlongPunctuation", std::string(30, '-'), "-----KVX.APP",
                      std::string(20, '-')},
        HostileHandle{"OverlongPathRun", "../../../../../../../../x", "WHAT-KVX.APP",
                      "../../../../../../.."}),
    [](const testing::TestParamInfo<HostileHandle>& param) { return param.param.name; });

}  // namespace
