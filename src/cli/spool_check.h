// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether a door's spool takes another application, asked before a session starts: a spool
// that holds its most files, or a disk nearly full, turns the applicant away at once rather
// than after a whole form.

#include <string>

namespace cli {

// The least free space a spool's file system keeps for a session to start: room for many
// application files (each about 2 KB) with a margin.
constexpr unsigned long long kSpoolLeastFreeBytes = 1024 * 1024;

struct SpoolCheck {
    int status = 0;       // 0: the session may start; else the exit status
    std::string message;  // what the applicant is told, without the "kvxapp: " prefix
};

SpoolCheck checkSpool(const std::string& spool, int mostFiles);

}  // namespace cli
