// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/spool_name.h"

#include <unistd.h>

#include <cstdio>

namespace pc {

// The name is appended unchanged; only the host is filtered. Every other part comes from the
// arguments, so equal arguments give equal names.
std::string spoolName(std::string_view name, int attempt, std::time_t utc, std::string_view host,
                      long pid) {
    constexpr size_t kLongestHost = 64;
    std::string safeHost;
    for (char c : host.substr(0, kLongestHost)) {
        // A dot passes only after the first character: ".a.b" becomes "_a.b".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || (c == '.' && !safeHost.empty());
        safeHost += plain ? c : '_';
    }
    // Reached when the caller below could not get a host name and passed "".
    if (safeHost.empty()) safeHost = "localhost";
    std::tm t{};
    gmtime_r(&utc, &t);
    char stamp[64];
    // Zero-padded fields, largest unit first, make text order follow time order.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ-", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    char tail[48];
    std::snprintf(tail, sizeof tail, "-%ld-%d-", pid, attempt);
    return stamp + safeHost + tail + std::string(name);
}

std::string spoolName(std::string_view name, int attempt) {
    // The call may fill 255 bytes at most, so the last stays zero and ends even a truncated name.
    char host[256] = "";  // a host name has at most 255 bytes
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return spoolName(name, attempt, std::time(nullptr), host, static_cast<long>(::getpid()));
}

}  // namespace pc
