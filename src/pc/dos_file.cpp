// SPDX-License-Identifier: GPL-2.0-or-later
// DOS text files on the host: CP437 names spelt in UTF-8, "\n" written as CR LF, every error
// remembered until close() reports it. How a replacement takes its name: file_replacement.cpp.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/api/dos.h"
#include "pc/cp437_names.h"
#include "pc/file_replacement.h"
#include "pc/file_size_signal.h"
#include "pc/machine.h"

namespace pc {
namespace {

bool takenName = false;  // the last failed open's reason

bool writeAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder the machine's files go to: "" the current directory.
std::string spoolDirectory() {
    return hasMachine() ? machine().profile().spoolDirectory : std::string();
}

// A DOS name on the host: a file of the current directory, or of the spool.
std::string hostPath(const char* name437) {
    const std::string spool = spoolDirectory();
    const std::string name = cp437NameToUtf8(name437);
    return spool.empty() ? name : spool + "/" + name;
}

}  // namespace

std::unique_ptr<DosFile> DosFile::open(const char* name437, Mode mode) {
    if (!name437 || !*name437) return nullptr;
    if (mode == Mode::ReplaceText) {
        std::unique_ptr<Replacement> replacement;
        const int fd = Replacement::begin(cp437NameToUtf8(name437), spoolDirectory(), replacement);
        takenName = false;
        if (fd < 0) return nullptr;
        return std::unique_ptr<DosFile>(new DosFile(fd, std::move(replacement)));
    }
    // A DOS name is a file of the current directory: a symbolic link at the name is refused,
    // never written through (O_EXCL refuses it too).
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    if (mode == Mode::CreateNewText) flags |= O_EXCL;
    int fd;
    do {
        fd = ::open(hostPath(name437).c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        takenName = errno == EEXIST;
        return nullptr;
    }
    return std::unique_ptr<DosFile>(new DosFile(fd, nullptr));
}

DosFile::DosFile(int fd, std::unique_ptr<Replacement> replacement)
    : fd_(fd), replacement_(std::move(replacement)) {}

bool DosFile::lastFailureWasTakenName() {
    return takenName;
}

// A replacement never finished leaves what was at its name as it was.
DosFile::~DosFile() {
    if (fd_ < 0) return;
    if (replacement_)
        replacement_->finish(fd_, false);
    else
        ::close(fd_);
}

bool DosFile::write(const char* bytes, std::size_t count) {
    if (fd_ < 0 || (!bytes && count > 0)) {
        failed_ = true;
        return false;
    }
    std::string text;
    text.reserve(count + count / 8);
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n') text += '\r';
        text += bytes[i];
    }
    const FileSizeSignalHeld held;
    if (!(replacement_ ? replacement_->write(fd_, text.data(), text.size())
                       : writeAll(fd_, text.data(), text.size()))) {
        failed_ = true;
        return false;
    }
    return true;
}

bool DosFile::printf(const char* format, ...) {
    if (!format) {
        failed_ = true;
        return false;
    }
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        failed_ = true;
        return false;
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    return write(buffer.data(), static_cast<std::size_t>(length));
}

bool DosFile::close() {
    if (fd_ < 0) return false;
    if (replacement_) {
        const bool done = replacement_->finish(fd_, !failed_);
        fd_ = -1;
        failed_ = failed_ || !done;
        return done;
    }
    // A device or pipe cannot be synced; that is no failure of the data.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) failed_ = true;
    if (::close(fd_) != 0 && errno != EINTR) failed_ = true;
    fd_ = -1;
    return !failed_;
}

bool dosRename(const char* from437, const char* to437) {
    if (!from437 || !to437 || !*from437 || !*to437) return false;
    const std::string from = hostPath(from437), to = hostPath(to437);
    struct stat old {};
    if (::lstat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // A read-only file is not replaced, as DOS refuses to delete one; rename(2) alone would
        // (it needs only the directory's permission, and root's, never the file's).
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            errno = EACCES;
            return false;
        }
        ::chmod(from.c_str(), old.st_mode & 0777);  // not the set-id bits: the owner may differ
    }
    // rename(2) replaces a link at the target by the file; it never writes through it.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool dosRemove(const char* name437) {
    if (!name437 || !*name437) return false;
    return ::unlink(hostPath(name437).c_str()) == 0;
}

std::optional<uint8_t> dosGetAttributes(const char* name437) {
    if (!name437 || !*name437) return std::nullopt;
    struct stat st {};
    if (::lstat(hostPath(name437).c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return kDosDirectory;
    if (S_ISLNK(st.st_mode)) return 0;  // replaced by the file, like a plain file
    if (!S_ISREG(st.st_mode)) return kDosDevice;
    return (st.st_mode & 0222) == 0 ? kDosReadOnly : 0;
}

}  // namespace pc
