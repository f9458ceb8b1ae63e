// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a file opened with DosFile::Mode::ReplaceText takes the place of what is at its name on
// the host. The new bytes go, in this order of preference:
// - to a file without a name (O_TMPFILE), linked in only when complete: a kill leaves nothing
//   (but for the instant an old file is replaced: linked as KVX$nnnn.TMP, then renamed);
// - to a temporary KVX$nnnn.TMP beside it, renamed over the old one when complete; what a kill
//   leaves there is removed by the next replacement in that directory, when it is a plain file
//   of this user's, unlocked, open nowhere else and beginning as the new file begins;
// - where the directory takes no new entry at all, over the old file in place, its old bytes
//   kept as they are overwritten and put back when the write fails.
// Any other failure to make the new file (a full disk, no inodes left) makes none.
// In a spool the new file takes a stamped name of its own (pc/spool_name.h), never replacing
// one, with mode 0640, and is on the disk with its folder's entry before close() returns.

#include <fcntl.h>
#include <sys/types.h>

#include <memory>
#include <string>

#include "pc/api/dos.h"
#include "pc/machine_inside.h"

namespace pc {

struct DosFile::Replacement {
    enum class Kind { Unnamed, Named, InPlace };

    // The descriptor to write to, or -1 with errno set. `spool`: "" the current directory.
    static int begin(const std::string& target, const std::string& spool,
                     std::unique_ptr<Replacement>& out);
    ~Replacement();

    bool write(int fd, const char* bytes, std::size_t count);
    // Puts the new file in place (`complete`), or leaves the target as it was; closes `fd`.
    // True when the target holds the new bytes.
    bool finish(int fd, bool complete);

    Kind kind = Kind::Unnamed;
    std::string target;        // UTF-8, in `directory`
    int directory = AT_FDCWD;  // the current directory, or the spool's (owned)
    bool spooled = false;
    std::string temporary;  // Named: the temporary's name
    // InPlace: the old file's size, and its bytes as far as the new ones have covered them.
    off_t oldSize = 0;
    std::string oldBytes;
    off_t written = 0;
    // The new file's first bytes (256): a leftover that does not begin so is not one of ours.
    std::string opening;
};

}  // namespace pc
