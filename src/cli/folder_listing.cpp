// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace cli {
namespace {

// Expands the names given to the read command into the files to open. listNames passes a plain
// name through and hands a directory to listFolder, which filters, stats, sorts and prefixes its
// entries. A folder that cannot be opened comes back as one entry with its refusal filled in, so
// the failure travels in the list and the names after it are still expanded.
bool isApplicationName(const char* name) {
    constexpr const char* kEnding = "-KVX.APP";
    const size_t length = std::strlen(name), ending = std::strlen(kEnding);
    // The strict > wants something before the ending: a bare "-KVX.APP" is 8 characters against 8
    // and is left out.
    return length > ending && name[0] != '.' && strcasecmp(name + length - ending, kEnding) == 0;
}

struct Entry {
    timespec written;
    std::string name;
};

// The folder's application files by the time they were written, then by name; the spool's
// stamped names sort by their time too, so one second's files keep their order.
std::vector<ListedName> listFolder(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return {{folder, std::string("cannot list the folder: ") + std::strerror(errno)}};
    std::vector<Entry> found;
    while (const dirent* entry = ::readdir(entries)) {
        if (!isApplicationName(entry->d_name)) continue;
        struct stat st {};
        // A link counts with its own time, not its target's. An entry removed since readdir fails
        // here and is skipped.
        if (::fstatat(::dirfd(entries), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        found.push_back({st.st_mtim, entry->d_name});
    }
    ::closedir(entries);
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.written.tv_sec, a.written.tv_nsec, a.name) <
               std::tie(b.written.tv_sec, b.written.tv_nsec, b.name);
    });
    // "spool" and "spool/" both give "spool/A-KVX.APP".
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    std::vector<ListedName> names;
    for (const Entry& entry : found) names.push_back({prefix + entry.name, ""});
    return names;
}

}  // namespace

std::vector<ListedName> listNames(const std::vector<std::string_view>& names) {
    std::vector<ListedName> listed;
    for (std::string_view given : names) {
        const std::string name(given);
        struct stat st {};
        // stat follows links, so a link to a folder is expanded too; a name stat cannot find is
        // passed on as given.
        if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            for (ListedName& file : listFolder(name)) listed.push_back(std::move(file));
        } else {
            listed.push_back({name, ""});
        }
    }
    return listed;
}

}  // namespace cli
