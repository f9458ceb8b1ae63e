// SPDX-License-Identifier: GPL-2.0-or-later
// A machine whose files go into a spool: each under a stamped name of its own, whole or not at
// all, readable by the group.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "pc/api/dos.h"
#include "pc/machine.h"
#include "pc/spool_name.h"

namespace {

namespace fs = std::filesystem;

// Runs DOS file writes against a machine set up with a spool directory, then looks at the host's
// directories to see what arrived. Each test gets a fresh temporary tree with an empty spool and a
// separate, empty current directory, so a file that lands in the wrong place shows up. The
// fixture's tests go through the file calls; the last test checks the name builder alone and needs
// no machine.
class SpoolFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array.
        char pattern[] = "/tmp/kvx-spool-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "spool");
        fs::create_directory(dir_ / "here");
        previous_ = fs::current_path();
        fs::current_path(dir_ / "here");
        profile_.spoolDirectory = dir_ / "spool";
        // Built only now, because the profile handed over must already hold the spool's path.
        machine_.emplace(profile_, clock_);
    }
    void TearDown() override {
        machine_.reset();
        // The current directory belongs to the whole process, so it is put back before the tree
        // holding it is removed.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    std::set<std::string> spooled() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / "spool"))
            names.insert(entry.path().filename());
        return names;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // The empty braces make the end-of-stream iterator; a file that cannot be opened gives an
        // empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static bool written(const char* name, const char* text) {
        auto file = pc::DosFile::open(name, pc::DosFile::Mode::ReplaceText);
        // The close counts as part of success: a file left unclosed never reaches the spool.
        return file && file->printf("%s", text) && file->close();
    }

    fs::path dir_, previous_;
    pc::Profile profile_;
    pc::VirtualClock clock_;
    std::optional<pc::Machine> machine_;
};

TEST_F(SpoolFiles, EachFileTakesANameOfItsOwnAndNoneIsReplaced) {
    const mode_t mask = ::umask(077);  // as sshd may leave it: the group still reads the file
    EXPECT_TRUE(written("BL-KVX.APP", "first\n"));
    EXPECT_TRUE(written("BL-KVX.APP", "second\n"));
    ::umask(mask);
    const std::set<std::string> names = spooled();
    ASSERT_EQ(names.size(), 2u);
    std::set<std::string> texts;
    for (const std::string& name : names) {
        EXPECT_TRUE(name.ends_with("-BL-KVX.APP")) << name;
        texts.insert(contents(dir_ / "spool" / name));
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / "spool" / name).c_str(), &st), 0);
        // The umask alone would cut 0640 to 0600, so the group bit shows that the mode does not
        // depend on it.
        EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
    }
    // Compared as sets, since which stamped name sorts first is not part of the promise.
    EXPECT_EQ(texts, (std::set<std::string>{"first\r\n", "second\r\n"}));
    EXPECT_TRUE(fs::is_empty(dir_ / "here")) << "the current directory was written to";
    // What the program asks of the name is asked of the spool.
    EXPECT_FALSE(pc::dosGetAttributes("BL-KVX.APP"));
}

TEST_F(SpoolFiles, AFileNeverClosedLeavesNothing) {
    {
        auto file = pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText);
        ASSERT_TRUE(file);
        file->printf("half an application\n");
    }
    // The block above has ended, so the file object is already destroyed here.
    EXPECT_TRUE(spooled().empty());
}

TEST_F(SpoolFiles, AMissingSpoolTakesNoFile) {
    fs::remove(dir_ / "spool");
    EXPECT_FALSE(pc::DosFile::open("BL-KVX.APP", pc::DosFile::Mode::ReplaceText));
    EXPECT_TRUE(fs::is_empty(dir_ / "here"));
}

TEST(SpoolName, StampsTimeHostProcessAndAttemptBeforeTheName) {
    const std::time_t utc = 1798762512;  // 2027-01-01T00:15:12Z
    // The attempt, passed second, comes after the process number in the name.
    EXPECT_EQ(pc::spoolName("BL-KVX.APP", 1, utc, "door1.example.org", 4711),
              "20270101T001512Z-door1.example.org-4711-1-BL-KVX.APP");
    // A host name cannot move the file or spoil its name.
    EXPECT_EQ(pc::spoolName("X-KVX.APP", 2, utc, "../a/b c", 7),
              "20270101T001512Z-_._a_b_c-7-2-X-KVX.APP");
    EXPECT_EQ(pc::spoolName("X-KVX.APP", 1, utc, "", 7),
              "20270101T001512Z-localhost-7-1-X-KVX.APP");
    // The host part is cut to 64 characters: 23 for the rest plus 64 makes 87.
    EXPECT_EQ(pc::spoolName("X", 1, utc, std::string(100, 'h'), 7).size(),
              std::string("20270101T001512Z--7-1-X").size() + 64);
    // Names sort by their time.
    EXPECT_LT(pc::spoolName("Z", 1, utc, "b", 9), pc::spoolName("A", 1, utc + 1, "a", 1));
}

}  // namespace
