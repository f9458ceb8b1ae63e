// SPDX-License-Identifier: GPL-2.0-or-later
// The runtime's DOS file calls that its file replacement makes, on the disk of fake_dos_disk.h.

#include "fake_dos_disk.h"

#include <algorithm>

#include "dos/dos_calls.h"

namespace fake_dos {
namespace {

// The state of one handle. The file's stored bytes are in `disk.files` under this name, so two
// handles on one name see the same content.
struct OpenFile {
    std::string name;
    std::vector<uint8_t> unwritten;  // bytes a cutting file system holds until the close
    bool writtenTo = false;
};

Disk disk;
std::map<int, OpenFile> handles;
// The code of the latest failure, for `lastError`. A call that succeeds does not clear it;
// `freshDisk` does.
int failure = 0;
constexpr int kFirstHandle = 5;  // 0 to 4 are the standard devices

// Returns -1 for the calls that give a number. Those that give a bool write `fail(code), false`,
// because -1 converted to bool would be true.
int fail(int code) {
    failure = code;
    return -1;
}

int openHandle(const char* name) {
    int handle = kFirstHandle;
    while (handles.count(handle)) ++handle;
    handles[handle] = {name, {}, false};
    return handle;
}

// What fits on the disk of `bytes`, appended to the file.
size_t store(std::vector<uint8_t>& file, const uint8_t* bytes, size_t count) {
    // The minimum keeps the unsigned subtraction from wrapping when the files exceed the capacity:
    // with 100 allowed and 120 used, the room is 0.
    const size_t room = disk.capacity - std::min(disk.capacity, disk.used());
    const size_t taken = std::min(count, room);
    file.insert(file.end(), bytes, bytes + taken);
    return taken;
}

}  // namespace

size_t Disk::used() const {
    size_t bytes = 0;
    for (const auto& [name, content] : files) bytes += content.size();
    return bytes;
}

// Resets the one shared disk in place, so references from earlier calls see the new, empty state.
Disk& freshDisk() {
    disk = Disk{};
    handles.clear();
    failure = 0;
    return disk;
}

}  // namespace fake_dos

namespace dos {
using namespace fake_dos;

int createFile(const char* name, bool mustBeNew) {
    if (mustBeNew && disk.files.count(name)) return fail(0x50);
    disk.files[name].clear();
    return openHandle(name);
}

int lastError() {
    return failure;
}

int openForReading(const char* name) {
    if (!disk.files.count(name)) return fail(2);
    return openHandle(name);
}

bool writeFile(int handle, const void* bytes, size_t count) {
    if (!handles.count(handle)) return fail(6), false;
    OpenFile& open = handles[handle];
    open.writtenTo = true;
    const auto* from = static_cast<const uint8_t*>(bytes);
    // The write claims success and stores nothing yet, so `fileSize` does not count these bytes
    // before the close.
    if (disk.fullDiskShows == FullDiskShows::SilentlyCutAtClose) {
        open.unwritten.insert(open.unwritten.end(), from, from + count);
        return true;
    }
    return store(disk.files[open.name], from, count) == count;
}

long fileSize(int handle) {
    if (!handles.count(handle)) return fail(6);
    return static_cast<long>(disk.files[handles[handle].name].size());
}

bool commitFile(int handle) {
    return handles.count(handle) != 0;
}

bool isDevice(int) {
    return false;
}

bool closeFile(int handle) {
    if (!handles.count(handle)) return fail(6), false;
    // A copy, because erasing the handle destroys the entry that a reference would point to.
    OpenFile open = handles[handle];
    handles.erase(handle);
    // The count stored is ignored: whatever does not fit vanishes without an error, and only the
    // file's size shows it.
    store(disk.files[open.name], open.unwritten.data(), open.unwritten.size());
    if (open.writtenTo && disk.closeFails) return fail(0x1D), false;
    return true;
}

bool deleteFile(const char* name) {
    if (!disk.files.erase(name)) return fail(2), false;
    return true;
}

bool renameFile(const char* from, const char* to) {
    if (!disk.files.count(from)) return fail(2), false;
    if (disk.files.count(to)) return fail(5), false;  // DOS renames onto no existing name
    disk.files[to] = disk.files[from];
    disk.files.erase(from);
    return true;
}

int fileAttributes(const char* name) {
    return disk.files.count(name) ? 0x20 : fail(2);
}

}  // namespace dos
