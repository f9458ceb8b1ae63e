// SPDX-License-Identifier: GPL-2.0-or-later
// Faults on purpose, for the real binary under LD_PRELOAD. Each is asked for by an environment
// variable, whose value is an errno name (ENOSPC, EFBIG, EIO, EOPNOTSUPP, EACCES, EROFS) or
// KILL for a SIGKILL in the middle of the call:
//   KVX_FAULT_UNNAMED      making a file without a name (O_TMPFILE) fails
//   KVX_FAULT_NEW_FILES    making any new directory entry or unnamed file fails (no inodes)
//   KVX_FAULT_WRITES       writing to a plain file fails once KVX_FAULT_WRITES_AFTER bytes
//                          (default 0) have been written to plain files (a full disk); the
//                          standard streams are spared, so that the messages reach the test
// (Out of memory: alloc_fault_shim.cpp.) Only the calls a program makes itself through the C
// library are caught (not the library's own inner calls), which is enough for open(2), write(2),
// writev(2), pwrite(2) and fwrite(3).

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// 0 when the variable is unset; -1 for KILL.
int faultFor(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return 0;
    struct Name {
        const char* name;
        int error;
    };
    static const Name kNames[] = {
        {"KILL", -1},       {"ENOSPC", ENOSPC}, {"EFBIG", EFBIG},           {"EIO", EIO},
        {"EDQUOT", EDQUOT}, {"EACCES", EACCES}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EROFS", EROFS}};
    for (const Name& n : kNames)
        if (std::strcmp(value, n.name) == 0) return n.error;
    return EIO;
}

// Returns true (errno set) when the call is to fail; never returns for KILL.
bool failWith(int fault) {
    if (fault == 0) return false;
    if (fault < 0) raise(SIGKILL);
    errno = fault;
    return true;
}

bool isUnnamed(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE;
}

bool makesNewEntry(int dirfd, const char* path, int flags) {
    if (!(flags & O_CREAT)) return false;
    struct stat st;
    return fstatat(dirfd, path, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

bool openFails(int dirfd, const char* path, int flags) {
    const int saved = errno;
    if (isUnnamed(flags) && failWith(faultFor("KVX_FAULT_UNNAMED"))) return true;
    if ((isUnnamed(flags) || makesNewEntry(dirfd, path, flags)) &&
        failWith(faultFor("KVX_FAULT_NEW_FILES")))
        return true;
    errno = saved;
    return false;
}

// Bytes written to plain files so far, against the allowance.
unsigned long long writtenToFiles = 0;

// How much of `count` bytes to fd may still be written; -1 (errno set) when none.
long long allowance(int fd, size_t count) {
    const int fault = faultFor("KVX_FAULT_WRITES");
    struct stat st;
    if (fault == 0 || fd <= 2 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return (long long)count;
    const char* after = std::getenv("KVX_FAULT_WRITES_AFTER");
    const unsigned long long limit = after ? std::strtoull(after, nullptr, 10) : 0;
    const unsigned long long left = writtenToFiles < limit ? limit - writtenToFiles : 0;
    if (left == 0) {
        failWith(fault);
        return -1;
    }
    const unsigned long long granted = count < left ? count : left;
    writtenToFiles += granted;
    return (long long)granted;
}

template <typename T>
T next(const char* name) {
    return reinterpret_cast<T>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) || isUnnamed(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (openFails(AT_FDCWD, path, flags)) return -1;
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) || isUnnamed(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (openFails(AT_FDCWD, path, flags)) return -1;
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) || isUnnamed(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (openFails(dirfd, path, flags)) return -1;
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    return real(dirfd, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const long long granted = allowance(fd, count);
    if (granted < 0) return -1;
    return real(fd, bytes, (size_t)granted);
}

// As much of the vector as the allowance grants, a piece at a time.
ssize_t writev(int fd, const struct iovec* pieces, int count) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    size_t total = 0;
    for (int i = 0; i < count; ++i) total += pieces[i].iov_len;
    long long granted = allowance(fd, total);
    if (granted < 0) return -1;
    ssize_t done = 0;
    for (int i = 0; i < count && granted > 0; ++i) {
        const size_t part = pieces[i].iov_len < (size_t)granted ? pieces[i].iov_len : granted;
        const ssize_t n = real(fd, pieces[i].iov_base, part);
        if (n < 0) return done > 0 ? done : -1;
        done += n;
        granted -= n;
        if ((size_t)n < part) break;
    }
    return done;
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t at) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const long long granted = allowance(fd, count);
    if (granted < 0) return -1;
    return real(fd, bytes, (size_t)granted, at);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t at) {
    return pwrite(fd, bytes, count, at);
}

size_t fwrite(const void* bytes, size_t size, size_t items, FILE* stream) {
    static auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
    if (size == 0) return real(bytes, size, items, stream);
    const long long granted = allowance(fileno(stream), size * items);
    if (granted < 0) return 0;
    return real(bytes, size, (size_t)granted / size, stream);
}

}  // extern "C"
