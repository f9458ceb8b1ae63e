// SPDX-License-Identifier: GPL-2.0-or-later
// Whole runs on a bus-timed machine, whose poll loops spin as on a PC: the fades keep the pace
// of the frames on a VGA, and a run whose status port shows no retrace still ends, every fade
// within two seconds.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "app/program.h"
#include "support/test_machine.h"

namespace {

struct FadeRun {
    bool vga;
    uint8_t videoMode;
    int fades;               // the fades that write the colour table
    double firstFadeFrames;  // -1: at most two seconds
};

class BusTimedRun : public ::testing::TestWithParam<FadeRun> {};

// The start of each fade step: the write of DAC index 0 that begins each rewrite of the table.
std::vector<pc::Duration> stepStarts(const std::vector<pc::PortAccess>& log) {
    std::vector<pc::Duration> starts;
    for (const pc::PortAccess& access : log)
        if (access.write && access.port == 0x3C8 && access.value == 0) starts.push_back(access.at);
    return starts;
}

double framesOf(pc::Duration d) {
    return std::chrono::duration<double>(d) / std::chrono::duration<double>(pc::kFramePeriod);
}

TEST_P(BusTimedRun, EndsWithEveryFadeWithinItsTime) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.busTimed = true;
    profile.vga = GetParam().vga;
    profile.videoMode = GetParam().videoMode;
    test::TestMachine t(profile);
    t.machine.recordPorts = true;
    resetProgramState();
    t.type(GetParam().vga ? "xx" : "xxx");  // the no-VGA message takes a key of its own
    t.press({test::kEsc});                  // leave at the role menu
    runProgram();

    EXPECT_EQ(t.textAt(3, 1, 25), "KVX Application Generator") << "the run reached its end";
    const std::vector<pc::Duration> starts = stepStarts(t.machine.ports);
    ASSERT_EQ(starts.size(), static_cast<size_t>(GetParam().fades * 64));
    for (int fade = 0; fade < GetParam().fades; ++fade) {
        const double frames = framesOf(starts[fade * 64 + 63] - starts[fade * 64]);
        const double expected = fade == 0 ? GetParam().firstFadeFrames : 63.0;
        if (expected < 0) {
            EXPECT_LT(frames, framesOf(std::chrono::seconds(2))) << "fade " << fade;
        } else {
            EXPECT_NEAR(frames, expected, 0.01) << "fade " << fade;
        }
    }
}

// Four fades: before the title, in and out of the title, in to the form. Started in mode 7,
// the first comes before the title's mode set, with nobody answering at 0x3DA.
INSTANTIATE_TEST_SUITE_P(Adapters, BusTimedRun,
                         ::testing::Values(FadeRun{true, 3, 4, 63.0}, FadeRun{true, 7, 4, -1},
                                           FadeRun{false, 3, 0, 0}),
                         [](const ::testing::TestParamInfo<FadeRun>& c) {
                             return !c.param.vga             ? std::string("NoVga")
                                    : c.param.videoMode == 7 ? std::string("Mode7")
                                                             : std::string("Vga");
                         });

}  // namespace
