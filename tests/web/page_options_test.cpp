// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/page_options.h"

#include <gtest/gtest.h>

#include "cli/command_line.h"

namespace host {
namespace {

using Arguments = std::vector<std::string>;

// The leading "?" is optional, and empty pieces between "&" are skipped, so
// "?dos=6.22&&video-mode=7&" gives two arguments. "%3A" decodes to a colon and "+" to a space,
// while a malformed escape such as "%zz" stays as written. An empty value drops its "=".
TEST(PageOptions, TheQueryStandsForTheCommandLinesArguments) {
    const struct {
        const char* query;
        Arguments arguments;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?cpu=80486&clock=1991-05-21T09:04:07.02",
         {"--cpu=80486", "--clock=1991-05-21T09:04:07.02"}},
        {"cpu=80286", {"--cpu=80286"}},
        {"?no-vga", {"--no-vga"}},
        {"?no-vga=", {"--no-vga"}},
        {"?no-vga=1", {"--no-vga=1"}},
        {"?windows=enhanced%3A3.10", {"--windows=enhanced:3.10"}},
        {"?clock=1991-05-21T09%3A04%3A07", {"--clock=1991-05-21T09:04:07"}},
        {"?dos=6.22&&video-mode=7&", {"--dos=6.22", "--video-mode=7"}},
        {"?desqview=2.26&sound-blaster=0x220", {"--desqview=2.26", "--sound-blaster=0x220"}},
        {"?cpu=80+86", {"--cpu=80 86"}},
        {"?cpu=%zz", {"--cpu=%zz"}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(argumentsFromQuery(c.query, &error), c.arguments) << c.query;
        EXPECT_EQ(error, "") << c.query;
    }
}

// One unknown name empties the whole list: "?cpu=80486&help" loses its good cpu option too. Names
// are matched by case, so "CPU" is unknown.
TEST(PageOptions, OnlyTheMachinesOptionsAreTaken) {
    for (const char* query :
         {"?headless", "?keys=abc", "?colors=16", "?cpu=80486&help", "?CPU=80486"}) {
        std::string error;
        EXPECT_EQ(argumentsFromQuery(query, &error), Arguments{}) << query;
        EXPECT_TRUE(error.starts_with("unknown option ")) << query << ": " << error;
    }
}

TEST(PageOptions, ABadValueReadsAsTheCommandLineSaysIt) {
    for (const auto& [query, arguments] : std::vector<std::pair<std::string, Arguments>>{
             {"?cpu=8088", {"--cpu=8088"}},
             {"?clock=1991-02-30T00:00:00", {"--clock=1991-02-30T00:00:00"}},
             {"?no-vga=yes", {"--no-vga=yes"}},
             {"?dos", {"--dos"}},
             {"?video-mode=3&video-mode=7", {"--video-mode=3", "--video-mode=7"}},
         }) {
        const PageOptions options = pageOptions(query);
        const cli::ParsedCommandLine line = cli::parseCommandLine(arguments);
        // Without this check, two empty messages would compare equal and the row would prove
        // nothing.
        ASSERT_FALSE(line.ok()) << query;
        EXPECT_EQ(options.error, line.error) << query;
    }
}

TEST(PageOptions, GoodOptionsMakeTheMachinesProfile) {
    const PageOptions options =
        pageOptions("?cpu=80286&dos=3.3&no-vga&clock=1991-05-21T09:04:07.02");
    ASSERT_TRUE(options.ok()) << options.error;
    EXPECT_EQ(options.profile.cpu, pc::CpuKind::I80286);
    EXPECT_EQ(options.profile.dos.major, 3);
    // The minor version is in hundredths: "3.3" means 3.30, so it reads as 30 and not 3.
    EXPECT_EQ(options.profile.dos.minor, 30);
    EXPECT_FALSE(options.profile.vga);
    // This must be an ASSERT, as the next check dereferences the optional.
    ASSERT_TRUE(options.profile.startTime.has_value());
    EXPECT_EQ(options.profile.startTime->hour, 9);
    // Giving a start time does not by itself turn on the virtual clock.
    EXPECT_FALSE(options.virtualClock);
}

// The option is a bare switch: it is taken beside a machine option such as clock, but refused with
// a value, even "=1".
TEST(PageOptions, TheVirtualClockIsThePagesOwnOption) {
    EXPECT_TRUE(pageOptions("?virtual-clock&clock=1991-05-21T09:04:07.02").virtualClock);
    EXPECT_FALSE(pageOptions("?virtual-clock=1").ok());
}

}  // namespace
}  // namespace host
