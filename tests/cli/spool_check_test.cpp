// SPDX-License-Identifier: GPL-2.0-or-later
// A door's spool turns a new session away while it holds its most files; one that cannot be
// written to is named.
#include "cli/spool_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pc/exit_status.h"

namespace {

namespace fs = std::filesystem;

// The limit is reached when the count equals it: two files turn a session away at a limit of 2 but
// not at 3.
TEST(SpoolCheck, TurnsSessionsAwayAtTheMostFilesAndNamesAnUnusableSpool) {
    // A writable array, since mkdtemp replaces the X's in place; the path is complete only after
    // the call.
    char pattern[] = "/tmp/kvx-spool-check-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path spool = pattern;
    EXPECT_EQ(cli::checkSpool(spool, 2).status, 0);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next check counts.
    std::ofstream(spool / "1-BL-KVX.APP") << "x";
    EXPECT_EQ(cli::checkSpool(spool, 2).status, 0);
    std::ofstream(spool / "2-BL-KVX.APP") << "x";
    const cli::SpoolCheck full = cli::checkSpool(spool, 2);
    EXPECT_EQ(full.status, pc::statusCode(pc::ExitStatus::NotTaking));
    EXPECT_EQ(full.message, "the group is not taking applications now; please try again later");
    EXPECT_EQ(cli::checkSpool(spool, 3).status, 0);

    const cli::SpoolCheck missing = cli::checkSpool(spool / "missing", 10);
    EXPECT_EQ(missing.status, pc::statusCode(pc::ExitStatus::Refused));
    EXPECT_EQ(missing.message, "cannot use the spool " + (spool / "missing").string() +
                                   ": No such file or directory");
    // A path that exists but is a plain file is refused as well, with the same status as a missing
    // folder.
    const cli::SpoolCheck file = cli::checkSpool(spool / "1-BL-KVX.APP", 10);
    EXPECT_EQ(file.status, pc::statusCode(pc::ExitStatus::Refused));
    fs::remove_all(spool);
}

}  // namespace
