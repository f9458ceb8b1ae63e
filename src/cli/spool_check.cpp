// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/spool_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pc/exit_status.h"

namespace cli {
namespace {

// The entries of the folder, counted up to `most`; -1 when it cannot be read.
long countEntries(int directory, long most) {
    // closedir also closes the descriptor beneath it, so it gets a duplicate and checkSpool still
    // owns its own.
    DIR* entries = ::fdopendir(::dup(directory));
    if (!entries) return -1;
    long count = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // Stops at the limit, as checkSpool only needs to know that it is reached.
        if (++count >= most) break;
    }
    ::closedir(entries);
    return count;
}

}  // namespace

SpoolCheck checkSpool(const std::string& spool, int mostFiles) {
    const auto unusable = [&](int error) {
        return SpoolCheck{pc::statusCode(pc::ExitStatus::Refused),
                          "cannot use the spool " + spool + ": " + std::strerror(error)};
    };
    const int directory = ::open(spool.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return unusable(errno);
    if (::faccessat(directory, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(directory);
        return unusable(error);
    }
    struct statvfs disk {};
    // If this fails, the disk tests are skipped and the count alone decides.
    const bool measured = ::fstatvfs(directory, &disk) == 0;
    const long count = countEntries(directory, mostFiles);
    ::close(directory);
    if (count < 0) return unusable(errno);
    // Widened before multiplying: 255 free blocks of 4096 bytes give 1044480, under the 1048576
    // needed.
    const unsigned long long freeBytes =
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
    // A file system that reports no inode total has f_files 0, and there a zero f_favail does not
    // mean full.
    const bool noInodes = disk.f_files > 0 && disk.f_favail == 0;
    // With mostFiles 100, the hundredth entry closes the spool.
    if (count >= mostFiles || (measured && (freeBytes < kSpoolLeastFreeBytes || noInodes))) {
        return {pc::statusCode(pc::ExitStatus::NotTaking),
                "the group is not taking applications now; please try again later"};
    }
    return {};
}

}  // namespace cli
