// SPDX-License-Identifier: GPL-2.0-or-later
// DOS text files: "\n" written as CR LF, every error remembered until close() reports it, and
// a rename that replaces its target, which DOS's own rename refuses to do. A write of fewer
// bytes than asked (a full disk) is an error, though DOS sets no carry for it.

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dos/dos_calls.h"
#include "pc/api/dos.h"

namespace pc {
namespace {
constexpr int kFileExists = 0x50;  // DOS's error for a create-new on a name in use
bool takenName = false;            // the last failed open's reason
}  // namespace

// A replacement is written under a temporary name, which takes the target's name only once
// complete. DOS has no unnamed files, and no memory here for the old bytes that writing over
// a file in place would need to keep: a disk that takes no temporary file takes no file.
struct DosFile::Replacement {
    char temporary[13];
    char target[13];
    uint32_t written = 0;  // bytes DOS took, CRs included
};

namespace {
// Some file systems learn that the disk is full only when the file is closed, and close it
// without an error all the same (a network redirector, DOSBox on a folder of the host, which
// writes through a buffer): the file on the disk then stops short. It is complete only when
// DOS, opening it again, finds all of it.
bool holdsAll(const char* name, uint32_t bytes) {
    const int handle = dos::openForReading(name);
    if (handle < 0) return false;
    const long size = dos::fileSize(handle);
    return dos::closeFile(handle) && size >= 0 && static_cast<uint32_t>(size) == bytes;
}
}  // namespace

DosFile::DosFile(int fd, std::unique_ptr<Replacement> replacement)
    : fd_(fd), replacement_(std::move(replacement)) {}

bool DosFile::lastFailureWasTakenName() {
    return takenName;
}

std::unique_ptr<DosFile> DosFile::open(const char* name437, Mode mode) {
    if (!name437 || !*name437) return nullptr;
    if (mode == Mode::ReplaceText) {
        if (std::strlen(name437) >= sizeof Replacement::target) return nullptr;
        auto replacement = std::unique_ptr<Replacement>(new Replacement);
        std::strcpy(replacement->target, name437);
        for (int n = 0; n < 10000; ++n) {
            std::snprintf(replacement->temporary, sizeof replacement->temporary, "KVX$%04d.TMP", n);
            const int handle = dos::createFile(replacement->temporary, true);
            if (handle >= 0)
                return std::unique_ptr<DosFile>(new DosFile(handle, std::move(replacement)));
            // Only a taken name is worth another try: a full or write-protected disk (each try
            // a disk access on a floppy) would refuse every name alike.
            if (dos::lastError() != kFileExists) break;
        }
        takenName = false;
        return nullptr;
    }
    const int handle = dos::createFile(name437, mode == Mode::CreateNewText);
    if (handle < 0) {
        takenName = dos::lastError() == kFileExists;
        return nullptr;
    }
    return std::unique_ptr<DosFile>(new DosFile(handle, nullptr));
}

DosFile::~DosFile() {
    if (fd_ < 0) return;
    dos::closeFile(fd_);
    if (replacement_) dos::deleteFile(replacement_->temporary);
}

bool DosFile::write(const char* bytes, std::size_t count) {
    if (fd_ < 0 || (!bytes && count > 0)) {
        failed_ = true;
        return false;
    }
    char chunk[128];
    std::size_t used = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        if (i == count || used + 2 > sizeof chunk) {
            if (used && !dos::writeFile(fd_, chunk, used)) {
                failed_ = true;
                return false;
            }
            if (replacement_) replacement_->written += static_cast<uint32_t>(used);
            used = 0;
            if (i == count) break;
        }
        if (bytes[i] == '\n') chunk[used++] = '\r';
        chunk[used++] = bytes[i];
    }
    return true;
}

bool DosFile::printf(const char* format, ...) {
    if (!format) {
        failed_ = true;
        return false;
    }
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length < 0 || length >= static_cast<int>(sizeof text)) {
        failed_ = true;
        return false;
    }
    return write(text, static_cast<std::size_t>(length));
}

bool DosFile::close() {
    if (fd_ < 0) return false;
    dos::commitFile(fd_);  // DOS before 3.3 has no commit; the close flushes anyway
    if (!dos::closeFile(fd_)) failed_ = true;
    fd_ = -1;
    if (replacement_) {
        if (!failed_ && !holdsAll(replacement_->temporary, replacement_->written)) failed_ = true;
        if (!failed_ && !dosRename(replacement_->temporary, replacement_->target)) failed_ = true;
        if (failed_) dos::deleteFile(replacement_->temporary);
    }
    return !failed_;
}

// A read-only target is refused, not deleted. The old file goes only once the new one is
// complete and closed, so a failed write never costs it.
bool dosRename(const char* from437, const char* to437) {
    if (!from437 || !to437 || !*from437 || !*to437) return false;
    const int attributes = dos::fileAttributes(to437);
    if (attributes >= 0) {
        constexpr int kReadOnly = 0x01, kNotAFile = 0x18;  // a directory or a volume label
        if (attributes & (kReadOnly | kNotAFile)) return false;
        if (!dos::deleteFile(to437)) return false;
    }
    return dos::renameFile(from437, to437);
}

// What DOS reports (AX = 4300h; a volume label is no file to write either), and for a name it
// does not know as a file, whether it opens as a device (IOCTL AX = 4400h, bit 7).
std::optional<uint8_t> dosGetAttributes(const char* name437) {
    if (!name437 || !*name437) return std::nullopt;
    const int attributes = dos::fileAttributes(name437);
    constexpr int kVolumeLabel = 0x08;
    if (attributes >= 0)
        return static_cast<uint8_t>((attributes & (kDosReadOnly | kDosDirectory)) |
                                    (attributes & kVolumeLabel ? kDosDevice : 0));
    const int handle = dos::openForReading(name437);
    if (handle < 0) return std::nullopt;
    const bool device = dos::isDevice(handle);
    dos::closeFile(handle);
    return device ? kDosDevice : 0;
}

bool dosRemove(const char* name437) {
    if (!name437 || !*name437) return false;
    return dos::deleteFile(name437);
}

}  // namespace pc
