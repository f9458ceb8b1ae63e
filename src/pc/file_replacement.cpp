// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pc/file_size_signal.h"
#include "pc/spool_name.h"

namespace pc {
namespace {

constexpr int kTemporaryNames = 10000;
// How much of a leftover must agree with the new file: the program's files share more.
constexpr std::size_t kOpeningBytes = 256;
// A spool's name is taken only by another run of the same second, host and process number.
constexpr int kSpoolAttempts = 1000;
constexpr mode_t kSpoolMode = 0640;  // the door's user writes, the group's readers read

std::string temporaryName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "KVX$%04d.TMP", n);
    return name;
}

bool isTemporaryName(const char* name) {
    if (std::strlen(name) != 12 || std::strncmp(name, "KVX$", 4) != 0 ||
        std::strcmp(name + 8, ".TMP") != 0)
        return false;
    return std::all_of(name + 4, name + 8, [](char c) { return c >= '0' && c <= '9'; });
}

// Whoever writes a temporary holds a lock on it, so a temporary that can be locked is what a
// killed run left behind, never another run's file in the making.
bool lockTemporary(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return true;
#else
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
#endif
}

// No one else holds `fd`'s file open (a write lease is granted only then; Linux counts the
// readers as well as the writers) or locks it with fcntl. A file system that grants no leases
// cannot say so, and its file stays.
bool heldByNoOneElse(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    return true;
#else
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK) return false;
    return ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
#endif
}

// The leftover begins as the new file begins, or is a cut part of that beginning: every file
// the program writes this way opens with the same lines, and a file that does not is not ours.
bool beginsAs(int fd, const std::string& opening) {
    std::string bytes(kOpeningBytes, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got <= opening.size() && opening.compare(0, got, bytes, 0, got) == 0;
}

// A leftover holds an applicant's answers: removed when it is ours, and only then: at a
// temporary's name, a plain file of this user's, unlocked, open nowhere else, still the file
// that was looked at, and beginning as the file just written begins.
void removeLeftovers(int directory, const std::string& opening) {
    const int listed = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0) ::close(listed);
        return;
    }
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(entries)) {
        if (!isTemporaryName(entry->d_name)) continue;
        struct stat seen {};
        if (::fstatat(directory, entry->d_name, &seen, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(seen.st_mode) || seen.st_uid != user)
            continue;
        const int fd =
            ::openat(directory, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        if (lockTemporary(fd) && heldByNoOneElse(fd) && ::fstat(fd, &opened) == 0 &&
            opened.st_ino == seen.st_ino && opened.st_dev == seen.st_dev && opened.st_nlink > 0 &&
            beginsAs(fd, opening))
            ::unlinkat(directory, entry->d_name, 0);
#ifndef __EMSCRIPTEN__
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
#endif
        ::close(fd);
    }
    ::closedir(entries);
}

// The directory's refusal of any new entry, as against a disk that is full or broken.
bool directoryRefuses(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

int createUnnamed(int directory) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
    // Linking it in needs its /proc name (or a privilege for AT_EMPTY_PATH).
    if (::access("/proc/self/fd", X_OK) != 0 && ::geteuid() != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    int fd;
    do {
        fd = ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) lockTemporary(fd);
    return fd;
#else
    (void)directory;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

bool unnamedUnsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

int createNamed(int directory, std::string& name) {
    for (int n = 0; n < kTemporaryNames; ++n) {
        name = temporaryName(n);
        int fd;
        do {
            fd = ::openat(directory, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Removed as a leftover between its making and its lock: another name.
        struct stat st {};
        if (lockTemporary(fd) && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// A device or pipe cannot be synced; that is no failure of the data.
bool synced(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// Gives an unnamed file the name `name`; false (EEXIST) when the name is taken.
bool linkUnnamed(int fd, int directory, const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
#ifdef AT_EMPTY_PATH
    if (errno == ENOENT && ::linkat(fd, "", directory, name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
#endif
    return false;
}

// Gives the new file a spool name of its own through `link`, which never replaces a name:
// another attempt while one is taken. The folder's entry is on the disk before it counts.
template <typename Link>
bool linkIntoSpool(int directory, const std::string& target, Link link) {
    for (int attempt = 1; attempt <= kSpoolAttempts; ++attempt) {
        const std::string name = spoolName(target, attempt);
        if (link(name)) {
            if (synced(directory)) return true;
            ::unlinkat(directory, name.c_str(), 0);
            return false;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// The new file takes the old one's permission bits (not the set-id bits: the owner may
// differ). A read-only file is not replaced, as DOS refuses to delete one; rename(2) alone
// would (it needs only the directory's permission, and root's, never the file's).
bool keepOldMode(int fd, const std::string& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return false;
    }
    ::fchmod(fd, old.st_mode & 0777);
    return true;
}

// All `count` bytes at `at`, going on after a short transfer or an interrupting signal.
template <typename Byte, typename Transfer>
bool transferAll(Transfer transfer, int fd, Byte* bytes, std::size_t count, off_t at) {
    while (count > 0) {
        const ssize_t n = transfer(fd, bytes, count, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        at += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool pwriteAll(int fd, const char* bytes, std::size_t count, off_t at) {
    return transferAll(::pwrite, fd, bytes, count, at);
}

bool preadAll(int fd, char* bytes, std::size_t count, off_t at) {
    return transferAll(::pread, fd, bytes, count, at);
}

}  // namespace

DosFile::Replacement::~Replacement() {
    if (directory >= 0) ::close(directory);
}

int DosFile::Replacement::begin(const std::string& target, const std::string& spool,
                                std::unique_ptr<Replacement>& out) {
    auto replacement = std::make_unique<Replacement>();
    replacement->target = target;
    if (!spool.empty()) {
        const int directory = ::open(spool.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory < 0) return -1;
        replacement->directory = directory;
        replacement->spooled = true;
    }
    const int directory = replacement->directory;
    int fd = createUnnamed(directory);
    if (fd < 0 && unnamedUnsupported(errno)) {
        replacement->kind = Kind::Named;
        fd = createNamed(directory, replacement->temporary);
    }
    // A spool is never written into in place: its names are all new.
    if (fd < 0 && directoryRefuses(errno) && !replacement->spooled) {
        // A directory that takes no new entry may still hold a file that can be written: it is
        // written over in place, as DOS does, its old bytes kept to put back.
        replacement->kind = Kind::InPlace;
        do {
            fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd);
            errno = EACCES;
            fd = -1;
        }
        replacement->oldSize = st.st_size;
    }
    if (fd >= 0) out = std::move(replacement);
    return fd;
}

bool DosFile::Replacement::write(int fd, const char* bytes, std::size_t count) {
    const off_t end = written + static_cast<off_t>(count);
    if (kind == Kind::InPlace && written < oldSize) {
        // What these bytes cover of the old file is kept first.
        const std::size_t covered = static_cast<std::size_t>(std::min(end, oldSize) - written);
        const std::size_t kept = oldBytes.size();
        oldBytes.resize(kept + covered);
        if (!preadAll(fd, oldBytes.data() + kept, covered, written)) {
            oldBytes.resize(kept);
            return false;
        }
    }
    if (!pwriteAll(fd, bytes, count, written)) return false;
    if (opening.size() < kOpeningBytes)
        opening.append(bytes, std::min(count, kOpeningBytes - opening.size()));
    written = end;
    return true;
}

bool DosFile::Replacement::finish(int fd, bool complete) {
    const FileSizeSignalHeld held;
    bool done = false;
    if (spooled) {
        done = complete && ::fchmod(fd, kSpoolMode) == 0 && synced(fd);
        if (kind == Kind::Unnamed) {
            done = done && linkIntoSpool(directory, target, [&](const std::string& name) {
                       return linkUnnamed(fd, directory, name);
                   });
        } else {
            // Still open and locked as it is linked, so that no other run takes it for a
            // leftover; then its temporary name goes.
            done =
                done && linkIntoSpool(directory, target, [&](const std::string& name) {
                    return ::linkat(directory, temporary.c_str(), directory, name.c_str(), 0) == 0;
                });
            ::unlinkat(directory, temporary.c_str(), 0);
        }
        ::close(fd);
        if (done) removeLeftovers(directory, opening);
        return done;
    }
    switch (kind) {
        case Kind::Unnamed:
            if (complete && synced(fd) && keepOldMode(fd, target)) {
                struct stat old {};
                if (::lstat(target.c_str(), &old) != 0 && errno == ENOENT &&
                    linkUnnamed(fd, AT_FDCWD, target)) {
                    done = true;
                } else {
                    // Linked under a temporary name first, then renamed over what is there:
                    // rename(2) replaces a link at the target by the file, never writes
                    // through it.
                    for (int n = 0; n < kTemporaryNames && !done; ++n) {
                        temporary = temporaryName(n);
                        if (linkUnnamed(fd, AT_FDCWD, temporary)) {
                            done = ::rename(temporary.c_str(), target.c_str()) == 0;
                            if (!done) ::unlink(temporary.c_str());
                            break;
                        }
                        if (errno != EEXIST) break;
                    }
                }
            }
            break;
        case Kind::Named:
            // Renamed while still open and locked, so that no other run takes it for a leftover.
            done = complete && synced(fd) && keepOldMode(fd, target) &&
                   ::rename(temporary.c_str(), target.c_str()) == 0;
            if (!done) ::unlink(temporary.c_str());
            break;
        case Kind::InPlace:
            done = complete && (written >= oldSize || ::ftruncate(fd, written) == 0) && synced(fd);
            if (!done) {
                pwriteAll(fd, oldBytes.data(), oldBytes.size(), 0);
                if (::ftruncate(fd, oldSize) == 0) synced(fd);
            }
            break;
    }
    ::close(fd);
    // What a killed run left is known by how the file just written begins.
    if (done && kind != Kind::InPlace) removeLeftovers(directory, opening);
    return done;
}

}  // namespace pc
