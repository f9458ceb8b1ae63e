// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/application_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app/application_form.h"
#include "app/program.h"
#include "pc/api/conio.h"
#include "support/dos_text.h"
#include "support/test_files.h"
#include "support/test_machine.h"

namespace {

// Has writeApplicationFile write into an empty scratch directory and checks its return value, the
// bytes on disk and the messages on the emulated screen. The fixture resets the program state and
// sets up the form before each test; the tests then fill in answers and choose the role and
// processor number. Expected text is UTF-8 that test::dosText turns into code page 437 with CR LF
// before it is compared. The first tests cover the layout, the later ones failed writes, names
// already taken and what is left in the directory.
const std::string kBanner =
    " _                      (tm)\n"
    "| | __ __   __ __  __\n"
    "| |/ / \\ \\ / / \\ \\/ /\n"
    "|   (   \\ ' /   )  (\n"
    "|_|\\_\\   \\_/   /_/\\_\\\n"
    "'.....................'\n"
    "────────────────────────────────────────────────────\n"
    "KVX Application Generator coded by Zed Hollow [KVX].\n"
    "\n";

// Closes both full layouts below. In the file its last four bytes are CD C4 CR LF, which the
// in-place test looks for to see that nothing of an old file follows.
const std::string kEndLine = "─═ E·N·D   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n";

class ApplicationFile : public testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        form.setUp();
    }

    // Leaves the data number, the second reason, the second board and the third board's number
    // empty, so the expected file shows how a gap is filled: blanks for text and (0  ) 0  -0 for a
    // number. The handle Blue Lynx makes the name BL-KVX.APP.
    void fillIn() {
        form.handle.setText("Blue Lynx");
        form.realName.setText("JOHN DOE");
        form.voiceArea.setText("555");
        form.voiceExchange.setText("12");
        form.voiceNumber.setText("3456");
        form.pastGroups.setText("None");
        form.presentGroups.setText("KVX");
        form.reason1.setText("I move files fast");
        form.reason3.setText("12345678901234567890123456789012345678901234567");
        form.boardName[0].setText("The Wall");
        form.boardArea[0].setText("212");
        form.boardExchange[0].setText("555");
        form.boardNumber[0].setText("1234");
        form.boardNup[0].setText("SYSOP");
        form.boardName[2].setText("Edge of Night");
        form.boardNup[2].setText("OPEN");
    }

    test::TestMachine tm;
    test::ScratchDirectory directory{test::ScratchDirectory::Use::Entered};
    ApplicationForm form;
};

TEST_F(ApplicationFile, ACourierFileHoldsEveryAnswerAndTheDays) {
    fillIn();
    form.days.setUp(32, 10, 1, 0);
    form.days.setText("3");
    // The processor number goes in without its leading 80: 486 is printed as 80486, and 286
    // further down as 80286.
    ASSERT_TRUE(writeApplicationFile(form, roleCourier, 486));

    const std::string expected =
        test::dosText(kBanner +
                      "─═ C·O·U·R·I·E·R   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n"
                      ";  Date: 05/21/1991\n"
                      ";  Time: 09:04:07.02\n"
                      ";  System: 80486\n"
                      ";  KVX_APP_GEN v1.0\n"
                      "\n"
                      "Handle   :: Blue Lynx\n"
                      "Real Name:: JOHN DOE\n"
                      "\n"
                      "Voice    :: (555) 12 -3456\n"
                      "Data     :: (0  ) 0  -0   \n"
                      "\n"
                      "Past    Affiliations:: None\n"
                      "Present Affiliations:: KVX\n"
                      "\n"
                      "Reason for Application::\n"
                      "1:[I move files fast                              ]\n"
                      "2:[                                               ]\n"
                      "3:[12345678901234567890123456789012345678901234567]\n"
                      "\n"
                      "Boards On::\n"
                      "1:[The Wall            ] [(212) 555-1234] [SYSOP          ]\n"
                      "2:[                    ] [(0  ) 0  -0   ] [               ]\n"
                      "3:[Edge of Night       ] [(0  ) 0  -0   ] [OPEN           ]\n"
                      "\n"
                      "Warez Access  :: 3 days\n"
                      "\n" +
                      kEndLine);
    EXPECT_EQ(test::readFile("BL-KVX.APP"), expected);
    EXPECT_EQ(tm.textAt(1, 2, 28), "Generating BL-KVX.APP, done.");
}

// Found by the program fuzzer: a line feed typed into the handle (the key script's "\u25D9")
// started a line of its own in the file, which could pass for another answer.
TEST_F(ApplicationFile, LineBreaksAndTheEndOfFileCodeInAnswersAreBlanksInTheFile) {
    form.handle.setText("a\nReal Name:: X");
    form.realName.setText("R\x1AS");
    form.reason1.setText("one\rtwo");
    form.boardNup[0].setText("\x0A\x1A\x0D");
    form.pastGroups.setText("\x01\x02\x0C");  // other control codes stay as typed
    ASSERT_TRUE(writeApplicationFile(form, 1, 386));

    // The letters come from a, Real, Name:: and X, so the line feed parts words here just as a
    // blank does.
    const std::string file = test::readFile("ARNX-KVX.APP");  // named from the real handle
    EXPECT_NE(file.find("\r\nHandle   :: a Real Name:: X\r\nReal Name:: R S\r\n"),
              std::string::npos);
    // The carriage return counts as one blank: "one two" is 7 characters, and 40 blanks fill the
    // 47 of the column.
    EXPECT_NE(file.find("\r\n1:[one two" + std::string(40, ' ') + "]\r\n"), std::string::npos);
    EXPECT_NE(file.find("] [" + std::string(15, ' ') + "]\r\n2:["), std::string::npos);
    EXPECT_NE(file.find("\r\nPast    Affiliations:: \x01\x02\x0C\r\n"), std::string::npos);
    EXPECT_EQ(file.find('\x1A'), std::string::npos);
    // Every line break is the CR LF of a line of the layout: none comes from an answer.
    size_t lines = 0;
    for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1)) {
        EXPECT_EQ(file[at - 1], '\r');
        ++lines;
    }
    EXPECT_EQ(lines, 35u);
    // The carriage returns typed into a reason and a board answer would raise this count above the
    // number of lines.
    EXPECT_EQ(static_cast<size_t>(std::count(file.begin(), file.end(), '\r')), lines);
}

TEST_F(ApplicationFile, OtherRolesHaveNoDaysLine) {
    form.handle.setText("Phantom");
    // Role 4 leaves out the days line and the blank line after it, so the boards are followed by
    // one blank line and the closing line.
    ASSERT_TRUE(writeApplicationFile(form, 4, 286));

    const std::string expected =
        test::dosText(kBanner +
                      "─═ A·N·S·I  A·R·T·I·S·T   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n"
                      ";  Date: 05/21/1991\n"
                      ";  Time: 09:04:07.02\n"
                      ";  System: 80286\n"
                      ";  KVX_APP_GEN v1.0\n"
                      "\n"
                      "Handle   :: Phantom\n"
                      "Real Name:: \n"
                      "\n"
                      "Voice    :: (0  ) 0  -0   \n"
                      "Data     :: (0  ) 0  -0   \n"
                      "\n"
                      "Past    Affiliations:: \n"
                      "Present Affiliations:: \n"
                      "\n"
                      "Reason for Application::\n"
                      "1:[                                               ]\n"
                      "2:[                                               ]\n"
                      "3:[                                               ]\n"
                      "\n"
                      "Boards On::\n"
                      "1:[                    ] [(0  ) 0  -0   ] [               ]\n"
                      "2:[                    ] [(0  ) 0  -0   ] [               ]\n"
                      "3:[                    ] [(0  ) 0  -0   ] [               ]\n"
                      "\n" +
                      kEndLine);
    EXPECT_EQ(test::readFile("P-KVX.APP"), expected);
}

// The banner draws "kvx" from a small set of characters only; letters in it (a "V", say) or
// arrows ("<", ">") are not part of that drawing.
TEST_F(ApplicationFile, TheBannerIsSixLinesOfTheArtCharacters) {
    ASSERT_TRUE(writeApplicationFile(form, 1, 386));
    const std::string file = test::readFile("WHAT-KVX.APP");
    size_t start = 0;
    for (int line = 0; line < 6; ++line) {
        const size_t end = file.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        std::string art = file.substr(start, end - start);
        SCOPED_TRACE(art);
        // The letters of (tm) are outside the art set, so the mark is checked and cut off first.
        // The size check keeps the subtraction from wrapping around on a short line.
        if (line == 0) {
            ASSERT_GE(art.size(), 4u);
            EXPECT_EQ(art.substr(art.size() - 4), "(tm)");
            art.resize(art.size() - 4);
        }
        EXPECT_EQ(art.find_first_not_of("_|/\\()'. "), std::string::npos);
        start = end + 2;
    }
    EXPECT_EQ(file.substr(start, 52), std::string(52, '\xC4'));
}

TEST_F(ApplicationFile, EveryRoleTitleReachesTheHeader) {
    const char* titles[8] = {
        "C·O·D·E·R",          "C·O·U·R·I·E·R",        "C·R·A·C·K·I·S·T", "A·N·S·I  A·R·T·I·S·T",
        "V·G·A  A·R·T·I·S·T", "D·I·S·T·R·O  S·I·T·E", "S·U·P·P·L·I·E·R", "O·T·H·E·R"};
    for (int16_t role = 1; role <= 8; ++role) {
        ASSERT_TRUE(writeApplicationFile(form, role, 386));
        const std::string file = test::readFile("WHAT-KVX.APP");
        const std::string header =
            test::dosText(std::string("─═ ") + titles[role - 1] + "   A∙P∙P∙L∙I∙C∙A∙T∙I∙O∙N ═─\n");
        EXPECT_NE(file.find(header), std::string::npos) << "role " << role;
    }
}

// A failed write says so, leaves no partial file and keeps the one that was there.
TEST_F(ApplicationFile, AFullDiskKeepsTheOldFile) {
    fillIn();
    { std::ofstream("BL-KVX.APP") << "the old application"; }
    // Writing beyond the size limit raises SIGXFSZ, which ends the process by default; ignored, it
    // lets the write fail with an error that the code can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // The layout is longer than 200 bytes, so the write breaks off partway, as on a full disk.
    // Only the soft limit is lowered, since a hard limit could not be raised again without
    // privileges.
    small.rlim_cur = 200;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = writeApplicationFile(form, 1, 486);
    // The limit holds for the whole process, the test program's own output files included, so it
    // goes back before anything is checked.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    EXPECT_EQ(test::readFile("BL-KVX.APP"), "the old application");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(tm.textAt(1, 2, 24), "Generating BL-KVX.APP...");
    EXPECT_EQ(tm.textAt(1, 3, 28), "Can't write to: BL-KVX.APP?!");
}

TEST_F(ApplicationFile, ADirectoryThatIsGoneCannotBeWritten) {
    std::filesystem::remove(directory.path());
    EXPECT_FALSE(writeApplicationFile(form, 1, 486));
    // A disk refuses the file at once; tmpfs makes an unnamed file in the removed directory
    // and refuses it only at the link, after the "Generating" line.
    if (tm.textAt(1, 2, 10) == "Generating") {
        EXPECT_EQ(tm.textAt(1, 2, 26), "Generating WHAT-KVX.APP...");
        EXPECT_EQ(tm.textAt(1, 3, 30), "Can't write to: WHAT-KVX.APP?!");
    } else {
        EXPECT_EQ(tm.textAt(1, 2, 30), "Can't write to: WHAT-KVX.APP?!");
    }
}

TEST_F(ApplicationFile, ADirectoryWithoutWritePermissionCannotBeWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    std::filesystem::permissions(
        directory.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(writeApplicationFile(form, 1, 486));
    std::filesystem::permissions(directory.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(tm.textAt(1, 2, 30), "Can't write to: WHAT-KVX.APP?!");
}

TEST_F(ApplicationFile, ASymbolicLinkAtTheNameIsReplacedNotFollowed) {
    { std::ofstream("target") << "keep me"; }
    std::filesystem::create_symlink("target", "WHAT-KVX.APP");
    ASSERT_TRUE(writeApplicationFile(form, 1, 486));
    // The name now holds a file of its own; written through the link, the text would have landed
    // in target.
    EXPECT_FALSE(std::filesystem::is_symlink("WHAT-KVX.APP"));
    EXPECT_EQ(test::readFile("target"), "keep me");
}

// Names without their path, sorted because a directory is listed in no fixed order, so the result
// can be compared with a literal list.
std::vector<std::string> filesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that no one may write is the DOS read-only file: refused, for root too, and kept.
TEST_F(ApplicationFile, AReadOnlyFileIsNotReplaced) {
    fillIn();
    { std::ofstream("BL-KVX.APP") << "the old application"; }
    chmod("BL-KVX.APP", 0444);
    pc::clrscr();
    EXPECT_FALSE(writeApplicationFile(form, 1, 486));
    EXPECT_EQ(test::readFile("BL-KVX.APP"), "the old application");
    EXPECT_EQ(filesIn(directory.path()), std::vector<std::string>{"BL-KVX.APP"});
    EXPECT_EQ(tm.textAt(1, 2, 28), "Can't write to: BL-KVX.APP?!");
    // The refusal came straight away on row 2; after a "Generating" line it would be here.
    EXPECT_EQ(tm.textAt(1, 3, 28), std::string(28, ' '));
}

TEST_F(ApplicationFile, AReplacedFileKeepsItsPermissionBits) {
    // Each mode lets the owner write, as the read-only refusal would apply otherwise; they differ
    // in who may read: the owner, also the group, also others, nobody.
    for (mode_t mode : {0600, 0640, 0604, 0200}) {
        { std::ofstream("WHAT-KVX.APP") << "old"; }
        chmod("WHAT-KVX.APP", mode);
        ASSERT_TRUE(writeApplicationFile(form, 1, 486));
        struct stat st {};
        ASSERT_EQ(stat("WHAT-KVX.APP", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_NE(test::readFile("WHAT-KVX.APP"), "old");
    }
}

// A directory or a pipe at the name: the refusal alone, with no "Generating" before it.
TEST_F(ApplicationFile, ADirectoryOrAPipeAtTheNameIsRefusedAtOnce) {
    for (bool pipe : {false, true}) {
        std::filesystem::remove("WHAT-KVX.APP");
        if (pipe)
            ASSERT_EQ(mkfifo("WHAT-KVX.APP", 0644), 0);
        else
            std::filesystem::create_directory("WHAT-KVX.APP");
        pc::clrscr();
        // Opening a pipe for writing normally waits for a reader, so code that did this here would
        // hang instead of returning false.
        EXPECT_FALSE(writeApplicationFile(form, 1, 486));
        EXPECT_EQ(tm.textAt(1, 2, 30), "Can't write to: WHAT-KVX.APP?!") << pipe;
        EXPECT_EQ(filesIn(directory.path()), std::vector<std::string>{"WHAT-KVX.APP"});
        EXPECT_EQ(std::filesystem::is_fifo("WHAT-KVX.APP"), pipe);
    }
}

// A directory that takes no new entry but holds a writable application file: written over in
// place; a write that fails there (the file size limit, without its signal's default of ending
// the process) is said, and the old bytes are put back. Run as a user without privileges (root
// may make entries anywhere), in a child process.
TEST_F(ApplicationFile, ADirectoryThatTakesNoNewFileHasItsFileWrittenInPlace) {
    // A new file is longer than 10 and shorter than 3000 bytes, so it must grow the old one or
    // have the old tail cut off. With a limit of 200 up to 200 old bytes can be overwritten before
    // the failure and need putting back; with 0 the first byte is refused already.
    struct Case {
        size_t oldSize;
        rlim_t sizeLimit;
        bool written;
        const char* secondLine;
    } cases[] = {
        {3000, RLIM_INFINITY, true, "Generating BL-KVX.APP, done."},
        {10, RLIM_INFINITY, true, "Generating BL-KVX.APP, done."},
        {3000, 200, false, "Generating BL-KVX.APP..."},
        {10, 200, false, "Generating BL-KVX.APP..."},  // grown past the old end, then cut back
        {3000, 0, false, "Generating BL-KVX.APP..."},
    };
    fillIn();
    for (const Case& c : cases) {
        { std::ofstream("BL-KVX.APP") << std::string(c.oldSize, 'o'); }
        chmod("BL-KVX.APP", 0644);
        // Dropping root and lowering the hard limit cannot be undone, hence a process per case. It
        // gets its own copy of the machine, so the parent's screen stays untouched between cases.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0) {
                const uid_t nobody = 65534;
                // Ownership is handed over while still root, and the group changes before the
                // user, because after setuid the right to change it is gone.
                if (chown(".", nobody, nobody) != 0 || chown("BL-KVX.APP", nobody, nobody) != 0 ||
                    setgid(nobody) != 0 || setuid(nobody) != 0)
                    _exit(20);
            }
            // Without write permission the directory takes no new entry, while the existing file
            // stays writable for its owner.
            chmod(".", 0555);
            rlimit limit{c.sizeLimit, c.sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool written = writeApplicationFile(form, 1, 486);
            const bool said =
                tm.textAt(1, 2, static_cast<int>(std::strlen(c.secondLine))) == c.secondLine;
            // _exit skips destructors, so the child does not delete the scratch directory the
            // parent still uses. 20 means the change of user failed, 21 a wrong return value, 22
            // wrong text on row 2.
            _exit(written != c.written ? 21 : !said ? 22 : 0);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Done ahead of the ASSERT, which may return early: clean-up needs write permission to
        // delete the file.
        chmod(directory.path().c_str(), 0700);
        // The exit status means something only for a process that ended by itself; one ended by a
        // signal stops the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "limit " << c.sizeLimit;
        EXPECT_EQ(filesIn(directory.path()), std::vector<std::string>{"BL-KVX.APP"});
        const std::string bytes = test::readFile("BL-KVX.APP");
        if (c.written) {
            EXPECT_EQ(bytes.substr(0, 6), " _    ");
            // With 3000 old bytes this fails if the tail was not cut, since the file would then
            // end in the letter o.
            EXPECT_EQ(bytes.substr(bytes.size() - 4), "\xCD\xC4\r\n");
        } else {
            EXPECT_EQ(bytes, std::string(c.oldSize, 'o')) << "limit " << c.sizeLimit;
        }
    }
}

}  // namespace
