// SPDX-License-Identifier: GPL-2.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "pc/api/dos.h"
#include "pc/code_page_437.h"
#include "pc/cp437_names.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a fresh directory of its own, as the program works in the current one.
class DosFiles : public ::testing::Test {
  protected:
    static std::string contents(const std::string& name) { return test::readFile(name); }

    // Lists the names in the current directory, hidden files and dangling links included, so a
    // stray temporary would show up in a comparison.
    static std::set<std::string> entries() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
        return names;
    }

    test::ScratchDirectory scratch_{test::ScratchDirectory::Use::Entered};
};

TEST_F(DosFiles, TextModeWritesCrLf) {
    auto f = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::CreateText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->write("Handle\n", 7));
    // Text from printf is translated like that from write, and each LF counts: two in a row become
    // CR LF CR LF.
    EXPECT_TRUE(f->printf("%s: %d\n\n", "Age", 21));
    // A CR already in the text passes through alone and gains nothing.
    EXPECT_TRUE(f->write("a\rb", 3));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(contents("BL-KVX.APP"), "Handle\r\nAge: 21\r\n\r\na\rb");
}

// A write that begins with the line break (the one before it ended mid-line, or none came
// before) gets its CR too: each write is translated whole, not from its second byte on.
TEST_F(DosFiles, AWriteThatBeginsWithALineBreakWritesCrLf) {
    auto f = pc::DosFile::open("NL-KVX.APP", pc::DosFile::Mode::CreateText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->write("\nfirst", 6));
    EXPECT_TRUE(f->write("\n", 1));
    EXPECT_TRUE(f->write("\n\nlast\n", 7));
    EXPECT_TRUE(f->printf("\n%s", "end"));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(contents("NL-KVX.APP"), "\r\nfirst\r\n\r\n\r\nlast\r\n\r\nend");
}

TEST_F(DosFiles, CreateTruncatesAnOldFile) {
    { std::ofstream("OLD.TXT") << "a much longer old content"; }
    // The new text is shorter than the old on purpose: without truncation the file would read
    // "newuch longer old content".
    auto f = pc::DosFile::open("OLD.TXT", pc::DosFile::Mode::CreateText);
    ASSERT_TRUE(f);
    f->write("new", 3);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(contents("OLD.TXT"), "new");
}

TEST_F(DosFiles, Cp437NamesBecomeUtf8) {
    // "\x8E" is A with diaeresis, "\xE1" sharp s, "\xC9" a double box corner.
    auto f = pc::DosFile::open("\x8E\xE1\xC9.APP", pc::DosFile::Mode::CreateText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(fs::exists(u8"Äß╔.APP"));
    // ASCII stays one byte, while 0x80 and 0xFF each become a two-byte UTF-8 sequence; 0xFF is the
    // no-break space U+00A0.
    EXPECT_EQ(pc::cp437NameToUtf8("A\x80\xFF"), "A\xC3\x87\xC2\xA0");
    EXPECT_EQ(pc::cp437ToUnicode(0xB0), U'\u2591');
    // The micro sign U+00B5 is wanted here, not the Greek letter mu U+03BC, which looks the same
    // but would give another file name.
    EXPECT_EQ(pc::cp437ToUnicode(0xE6), U'\u00B5');
}

TEST_F(DosFiles, CreateNewRefusesAnExistingNameAndALink) {
    { std::ofstream("TAKEN.$$$") << "keep"; }
    EXPECT_EQ(pc::DosFile::open("TAKEN.$$$", pc::DosFile::Mode::CreateNewText), nullptr);
    EXPECT_TRUE(pc::DosFile::lastFailureWasTakenName());  // another name may do
    EXPECT_EQ(contents("TAKEN.$$$"), "keep");
    // The link dangles, so following it would create "elsewhere". Its absence below shows that the
    // link itself counts as the taken name.
    fs::create_symlink("elsewhere", "LINK.$$$");
    EXPECT_EQ(pc::DosFile::open("LINK.$$$", pc::DosFile::Mode::CreateNewText), nullptr);
    EXPECT_FALSE(fs::exists("elsewhere"));
    auto f = pc::DosFile::open("FRESH.$$$", pc::DosFile::Mode::CreateNewText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->close());
}

TEST_F(DosFiles, OpenFailsInAMissingDirectory) {
    // To a POSIX system a backslash is an ordinary character in a name, so this open would succeed
    // if it were not taken as a directory separator.
    EXPECT_EQ(pc::DosFile::open("NODIR\\X.APP", pc::DosFile::Mode::CreateText), nullptr);
    EXPECT_FALSE(pc::DosFile::lastFailureWasTakenName());  // no other name would do either
    EXPECT_EQ(pc::DosFile::open("NODIR\\Y.TMP", pc::DosFile::Mode::CreateNewText), nullptr);
    EXPECT_FALSE(pc::DosFile::lastFailureWasTakenName());
    // Empty and null names come back as a null pointer, like other failures to open.
    EXPECT_EQ(pc::DosFile::open("", pc::DosFile::Mode::CreateText), nullptr);
    EXPECT_EQ(pc::DosFile::open(nullptr, pc::DosFile::Mode::CreateText), nullptr);
}

TEST_F(DosFiles, ABadWriteIsRememberedUntilClose) {
    auto f = pc::DosFile::open("A.APP", pc::DosFile::Mode::CreateText);
    ASSERT_TRUE(f);
    // A null buffer with a length is refused and marks the file as failed. The next write works
    // and its text is kept, yet close still answers false, so a caller may check close alone.
    EXPECT_FALSE(f->write(nullptr, 5));
    EXPECT_TRUE(f->write("ok", 2));
    EXPECT_FALSE(f->close());
    EXPECT_EQ(contents("A.APP"), "ok");
}

TEST_F(DosFiles, CloseReportsAnEarlierWriteError) {
    // On Linux a write to /dev/full fails as if the disk were full, which tests that error without
    // filling one.
    auto f = pc::DosFile::open("/dev/full", pc::DosFile::Mode::CreateText);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->write("x\n", 2));
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->close()) << "closing twice is an error too";
}

TEST_F(DosFiles, CloseReportsAFileSizeLimit) {
    // The limit is set in a child, because it applies to the whole process and an unprivileged one
    // can't raise its hard limit again; the remaining tests would be stuck with four bytes a file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past the limit. Ignored, it lets the
        // write return an error that DosFile can remember.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto f = pc::DosFile::open("BIG.APP", pc::DosFile::Mode::CreateText);
        if (!f) _exit(10);
        f->write("0123456789\n", 11);  // cut short by the limit; the later write still works
        f->write("", 0);
        // _exit skips the exit handlers and buffered output copied from the parent. The status
        // tells the outcomes apart: 10 for a failed open, 11 when close claimed success, 12 when
        // it reported the loss.
        _exit(f->close() ? 11 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 12) << "close reported success";
    // CR LF makes 12 bytes of the 11 written, of which the first four fit under the limit.
    EXPECT_EQ(contents("BIG.APP"), "0123");
}

TEST_F(DosFiles, RenameReplacesALinkNotItsTarget) {
    { std::ofstream("target.txt") << "untouched"; }
    fs::create_symlink("target.txt", "FINAL.APP");
    { std::ofstream("TEMP.$$$") << "new"; }
    // Writing through the link would change target.txt and leave FINAL.APP a link; the checks
    // below tell that apart from replacing the name.
    EXPECT_TRUE(pc::dosRename("TEMP.$$$", "FINAL.APP"));
    EXPECT_FALSE(fs::is_symlink("FINAL.APP"));
    EXPECT_EQ(contents("FINAL.APP"), "new");
    EXPECT_EQ(contents("target.txt"), "untouched");
    EXPECT_FALSE(fs::exists("TEMP.$$$"));
    EXPECT_FALSE(pc::dosRename("MISSING", "X"));
}

TEST_F(DosFiles, AttributesAsDosReportsThem) {
    { std::ofstream("PLAIN.APP") << "x"; }
    { std::ofstream("LOCKED.APP") << "x"; }
    // No write bit is left for anyone, which is what counts as read-only. Going by the mode bits
    // gives root the same answer, though root could write the file anyway.
    chmod("LOCKED.APP", 0444);
    { std::ofstream("OWNER.APP") << "x"; }
    chmod("OWNER.APP", 0200);  // writable by its owner alone: not read-only
    fs::create_directory("SUB");
    ASSERT_EQ(mkfifo("PIPE", 0644), 0);
    // The link points at the read-only file, so an answer of 0 shows that the link is not
    // followed.
    fs::create_symlink("LOCKED.APP", "LINK.APP");
    EXPECT_EQ(pc::dosGetAttributes("PLAIN.APP"), 0);
    EXPECT_EQ(pc::dosGetAttributes("LOCKED.APP"), pc::kDosReadOnly);
    EXPECT_EQ(pc::dosGetAttributes("OWNER.APP"), 0);
    EXPECT_EQ(pc::dosGetAttributes("SUB"), pc::kDosDirectory);
    EXPECT_EQ(pc::dosGetAttributes("PIPE"), pc::kDosDevice);
    EXPECT_EQ(pc::dosGetAttributes("LINK.APP"), 0) << "a link is replaced, like a plain file";
    // A missing name gives nullopt, which must stay distinct from 0, the answer for an existing
    // file with no attributes.
    EXPECT_EQ(pc::dosGetAttributes("MISSING"), std::nullopt);
    EXPECT_EQ(pc::dosGetAttributes(""), std::nullopt);
}

TEST_F(DosFiles, CreatingRefusesToWriteThroughALink) {
    { std::ofstream("target.txt") << "untouched"; }
    fs::create_symlink("target.txt", "FINAL.APP");
    // Unlike dosRename, which replaces a link, opening one to create a file fails, before the
    // target can be truncated.
    EXPECT_EQ(pc::DosFile::open("FINAL.APP", pc::DosFile::Mode::CreateText), nullptr);
    EXPECT_EQ(contents("target.txt"), "untouched");
}

TEST_F(DosFiles, RemoveDeletesTheFileOnly) {
    { std::ofstream("GONE.TXT") << "x"; }
    EXPECT_TRUE(pc::dosRemove("GONE.TXT"));
    EXPECT_FALSE(fs::exists("GONE.TXT"));
    EXPECT_FALSE(pc::dosRemove("GONE.TXT"));
    fs::create_directory("DIR");
    // The C function remove would delete an empty directory on a POSIX system; dosRemove has to
    // refuse it.
    EXPECT_FALSE(pc::dosRemove("DIR"));
}

// A replacement shows nothing at its name until it is closed whole: the old file stays as it
// was, and no temporary name is seen beside it.
TEST_F(DosFiles, AReplacementTakesTheNameOnlyWhenClosed) {
    { std::ofstream("BL-KVX.APP") << "the old application"; }
    // A mode that a new file would hardly get by default, so the check after the close can tell
    // that the replacement took over the old file's permissions.
    chmod("BL-KVX.APP", 0640);
    auto f = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->write("new\n", 4));
    EXPECT_EQ(contents("BL-KVX.APP"), "the old application");
    EXPECT_EQ(entries(), std::set<std::string>{"BL-KVX.APP"});
    EXPECT_TRUE(f->close());
    EXPECT_EQ(contents("BL-KVX.APP"), "new\r\n");
    EXPECT_EQ(entries(), std::set<std::string>{"BL-KVX.APP"});
    struct stat st {};
    ASSERT_EQ(stat("BL-KVX.APP", &st), 0);
    // The mask keeps the permission, set-id and sticky bits and drops the file type that st_mode
    // also holds.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // And a new name.
    f = pc::DosFile::open("NEW.APP", pc::DosFile::Mode::ReplaceText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->write("x", 1));
    EXPECT_TRUE(f->close());
    EXPECT_EQ(contents("NEW.APP"), "x");
}

// Ended before its close, by a failed write, an exception or a kill: the old file as it was,
// and nothing else left.
TEST_F(DosFiles, AReplacementNotClosedLeavesTheOldFileAlone) {
    { std::ofstream("BL-KVX.APP") << "the old application"; }
    {
        auto f = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText);
        ASSERT_TRUE(f);
        // The handle goes out of scope without a close, so its destruction has to discard the text
        // and not put it in place.
        f->write("half", 4);
    }
    EXPECT_EQ(contents("BL-KVX.APP"), "the old application");
    {
        auto f = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText);
        ASSERT_TRUE(f);
        // The refused write makes the later close fail, and a failed close must drop the
        // replacement even though more text followed.
        f->write(nullptr, 1);
        f->write("rest", 4);
        EXPECT_FALSE(f->close());
    }
    EXPECT_EQ(contents("BL-KVX.APP"), "the old application");
    EXPECT_EQ(entries(), std::set<std::string>{"BL-KVX.APP"});

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto f = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText);
        f->write("Handle   :: Blue Lynx\n", 22);
        // SIGKILL can't be caught, so no destructor or exit handler runs in the child. What the
        // directory holds afterwards can't depend on any cleaning up by the program.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(contents("BL-KVX.APP"), "the old application");
    EXPECT_EQ(entries(), std::set<std::string>{"BL-KVX.APP"});
}

// Where a temporary name was needed, a kill left it holding an applicant's answers: the next
// replacement in that directory removes it, but only when it is ours: at a name of that
// pattern, a plain file of this user's, locked by no one (another run writing it), open for
// writing nowhere else (another program's file), and beginning as the file just written does
// (the whole beginning, or a cut part of it); never the user's own notes at such a name.
TEST_F(DosFiles, AReplacementRemovesLeftoverTemporariesOfOursOnly) {
    const std::string banner = std::string(300, '=') + "\nHandle   :: Blue Lynx\n";
    std::string written;  // the banner as text mode writes it
    for (char c : banner) written += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::pair<const char*, std::string> files[] = {
        {"KVX$0000.TMP", written},                               // a whole one: ours
        {"KVX$0001.TMP", written},                               // locked: another run's
        {"KVX$0002.TMP", written},                               // another user's (as root)
        {"KVX$0003.TMP", written.substr(0, 40)},                 // cut: ours
        {"KVX$0004.TMP", ""},                                    // cut before a byte: ours
        {"KVX$0007.TMP", "my own notes"},                        // the user's
        {"KVX$0008.TMP", written},                               // open for writing elsewhere
        {"KVX$0009.TMP", written},                               // an fcntl lock on it
        {"KVX$0010.TMP", written.substr(0, 200) + "different"},  // another program's
        {"KVX$002.TMP", written},
        {"KVX$0003.TXT", written},
        {"kvx$0004.tmp", written},
    };
    for (const auto& [name, bytes] : files) std::ofstream(name, std::ios::binary) << bytes;
    fs::create_directory("KVX$0005.TMP");
    fs::create_symlink("KVX$0000.TMP", "KVX$0006.TMP");
    const int locked = ::open("KVX$0001.TMP", O_RDONLY);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);
    const int writing = ::open("KVX$0008.TMP", O_WRONLY);
    ASSERT_GE(writing, 0);
    const int fcntlLocked = ::open("KVX$0009.TMP", O_RDWR);
    ASSERT_GE(fcntlLocked, 0);
    const pid_t holder = fork();  // an fcntl lock is another process's only
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        fcntl(fcntlLocked, F_SETLKW, &lock);
        pause();
        _exit(0);
    }
    ::close(fcntlLocked);
    // The holder has its lock once F_GETLK sees it.
    for (int i = 0; i < 100000; ++i) {
        const int fd = ::open("KVX$0009.TMP", O_RDONLY);
        struct flock probe {};
        probe.l_type = F_RDLCK;
        probe.l_whence = SEEK_SET;
        const bool seen = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::close(fd);
        if (seen) break;
        sched_yield();
    }
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown("KVX$0002.TMP", 65534, 65534), 0);
    }

    auto f = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->write(banner.data(), banner.size()));
    EXPECT_TRUE(f->close());
    ::close(locked);
    ::close(writing);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);

    std::set<std::string> left = {"BL-KVX.APP",   "KVX$0001.TMP", "KVX$0007.TMP", "KVX$0008.TMP",
                                  "KVX$0009.TMP", "KVX$0010.TMP", "KVX$002.TMP",  "KVX$0003.TXT",
                                  "kvx$0004.tmp", "KVX$0005.TMP", "KVX$0006.TMP"};
    if (root) left.insert("KVX$0002.TMP");
    EXPECT_EQ(entries(), left);
    EXPECT_EQ(contents("KVX$0007.TMP"), "my own notes");
}

}  // namespace
