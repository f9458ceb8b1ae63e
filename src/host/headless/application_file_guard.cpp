// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/application_file_guard.h"

#include <sys/stat.h>

#include <filesystem>
#include <string_view>

namespace host {
namespace {

namespace fs = std::filesystem;

// Decides whether writing to a path could land on an application file in the current directory. It
// tests the name as given, then the name that links lead to, and last compares the existing file's
// identity with the directory's application files, which also finds hard links.
bool hasApplicationFileName(const fs::path& path) {
    constexpr std::string_view kEnding = "-KVX.APP";
    const std::string name = path.filename().string();
    if (name.size() < kEnding.size()) return false;
    for (size_t i = 0; i < kEnding.size(); ++i) {
        char c = name[name.size() - kEnding.size() + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != kEnding[i]) return false;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    // An inode number is unique only within its device, so both must match.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool inCurrentDirectory(const fs::path& path) {
    const fs::path parent = path.parent_path();
    struct stat here {};
    struct stat there {};
    // A bare file name has an empty parent, which stands for the current directory. Comparing
    // identities lets relative and absolute spellings of the directory match.
    return ::stat(".", &here) == 0 && ::stat(parent.empty() ? "." : parent.c_str(), &there) == 0 &&
           sameFile(here, there);
}

bool isAnApplicationFile(const struct stat& file) {
    std::error_code failure;
    for (const auto& entry : fs::directory_iterator(".", failure)) {
        struct stat st {};
        // The name is checked first, so only candidates cost a stat call.
        if (hasApplicationFileName(entry.path()) && ::stat(entry.path().c_str(), &st) == 0 &&
            sameFile(st, file))
            return true;
    }
    return false;
}

// Where a write to `path` lands, following links also to a file that does not exist yet.
fs::path landing(fs::path path) {
    std::error_code failure;
    // The hop limit ends a cycle of links.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, failure)); ++hops) {
        const fs::path target = fs::read_symlink(path, failure);
        if (failure) break;
        // A relative target counts from the link's own directory: out/a pointing to b lands at
        // out/b.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    // Resolves the part that exists and keeps the rest, so the final name need not exist.
    const fs::path resolved = fs::weakly_canonical(path, failure);
    return failure ? path : resolved;
}

}  // namespace

bool reachesApplicationFile(const std::string& path) {
    const fs::path given(path);
    if (hasApplicationFileName(given) && inCurrentDirectory(given)) return true;
    const fs::path resolved = landing(given);
    if (hasApplicationFileName(resolved) && inCurrentDirectory(resolved)) return true;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && isAnApplicationFile(st);
}

}  // namespace host
