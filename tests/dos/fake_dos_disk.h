// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A DOS disk in memory behind the runtime's file calls (dos/dos_calls.h), for testing the .COM's
// file code natively. It holds `capacity` bytes of file data and can be full in the ways real
// ones are: DOS writing fewer bytes than asked (carry clear), the file system finding out only
// at close and closing without an error (the bytes past the disk's end are lost), or the close
// failing.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fake_dos {

enum class FullDiskShows {
    ShortWrite,          // a write takes what fits: AX < CX, carry clear
    SilentlyCutAtClose,  // every write takes all; the close keeps what fits, without an error
};

struct Disk {
    std::map<std::string, std::vector<uint8_t>> files;
    size_t capacity = 1 << 20;
    FullDiskShows fullDiskShows = FullDiskShows::ShortWrite;
    bool closeFails = false;  // every close of a file written to reports an error

    size_t used() const;
};

// The disk the calls work on, emptied.
Disk& freshDisk();

}  // namespace fake_dos
