// SPDX-License-Identifier: GPL-2.0-or-later
// The .COM's file replacement (src/dos/dos_file.cpp) on a disk in memory: a new file takes the
// old one's name only when all of its bytes reached the disk, however a full disk shows.

#include <gtest/gtest.h>

#include <string>

#include "fake_dos_disk.h"
#include "pc/api/dos.h"

namespace {

using fake_dos::FullDiskShows;

const std::string kOld = "the old application file\r\n";
constexpr const char* kName = "BL-KVX.APP";

std::vector<uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Ten lines of 99 characters: several of the runtime's writes.
std::string newText() {
    std::string text;
    for (int line = 0; line < 10; ++line)
        text += std::string(99, static_cast<char>('a' + line)) + "\n";
    return text;
}

// Writes the new file as the program does; whether it reported success.
bool replace(const std::string& text) {
    auto file = pc::DosFile::open(kName, pc::DosFile::Mode::ReplaceText);
    if (!file) return false;
    bool ok = file->write(text.data(), text.size());
    ok = file->close() && ok;
    return ok;
}

TEST(DosFileReplacement, TheNewFileTakesTheNameWithItsLineEndsAsCrLf) {
    fake_dos::Disk& disk = fake_dos::freshDisk();
    disk.files[kName] = bytes(kOld);
    ASSERT_TRUE(replace("one\ntwo\n"));
    EXPECT_EQ(disk.files.size(), 1u);
    EXPECT_EQ(disk.files[kName], bytes("one\r\ntwo\r\n"));
}

TEST(DosFileReplacement, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryOne) {
    const std::string text = newText();
    const size_t newSize = text.size() + 10;  // CR LF a line
    struct Case {
        const char* what;
        FullDiskShows shows;
        size_t room;  // free bytes beside the old file
        bool closeFails;
    } cases[] = {
        {"no room at all", FullDiskShows::ShortWrite, 0, false},
        {"a write cut short in the middle", FullDiskShows::ShortWrite, 300, false},
        {"the last byte does not fit", FullDiskShows::ShortWrite, newSize - 1, false},
        {"the close cuts the file without an error", FullDiskShows::SilentlyCutAtClose, 300, false},
        {"the close cuts the last byte", FullDiskShows::SilentlyCutAtClose, newSize - 1, false},
        {"the close cuts all of it", FullDiskShows::SilentlyCutAtClose, 0, false},
        {"the close fails", FullDiskShows::ShortWrite, 1 << 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake_dos::Disk& disk = fake_dos::freshDisk();
        disk.files[kName] = bytes(kOld);
        disk.capacity = kOld.size() + c.room;
        disk.fullDiskShows = c.shows;
        disk.closeFails = c.closeFails;
        EXPECT_FALSE(replace(text));
        EXPECT_EQ(disk.files.size(), 1u) << "a temporary file is left";
        EXPECT_EQ(disk.files[kName], bytes(kOld));
    }
}

TEST(DosFileReplacement, ExactlyEnoughRoomIsEnough) {
    const std::string text = newText();
    for (FullDiskShows shows : {FullDiskShows::ShortWrite, FullDiskShows::SilentlyCutAtClose}) {
        fake_dos::Disk& disk = fake_dos::freshDisk();
        disk.files[kName] = bytes(kOld);
        disk.capacity = kOld.size() + text.size() + 10;
        disk.fullDiskShows = shows;
        EXPECT_TRUE(replace(text));
        EXPECT_EQ(disk.files[kName].size(), text.size() + 10);
    }
}

}  // namespace
