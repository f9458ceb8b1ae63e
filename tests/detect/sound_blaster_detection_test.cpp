// SPDX-License-Identifier: GPL-2.0-or-later
#include "detect/sound_blaster_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "support/test_machine.h"

namespace {

// Runs detectSoundBlaster() against simulated cards and checks its result, the port it leaves
// behind and its port traffic. The recorded writes show the search order: bases 0x210 to 0x260 in
// steps of 0x10, with up to ten reset attempts at each before moving on.
struct CardCase {
    const char* name;
    std::optional<pc::SoundBlasterCard> card;
    int16_t found;
    uint16_t port;
    int resetPulses;  // attempts made in all
};

class SoundBlasterDetection : public testing::TestWithParam<CardCase> {};

TEST_P(SoundBlasterDetection, FindsTheCardAtItsBase) {
    const CardCase& c = GetParam();
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.soundBlaster = c.card;
    test::TestMachine tm(profile);
    tm.machine.recordPorts = true;

    // Zero is no expected result, so a search that finds nothing must still store a port.
    uint16_t port = 0;
    EXPECT_EQ(detectSoundBlaster(port), c.found);
    EXPECT_EQ(port, c.port);
    const auto& accesses = tm.machine.ports;
    // An attempt is counted by the 1 written to base + 6, which starts a reset.
    const auto pulses = std::count_if(
        accesses.begin(), accesses.end(),
        [](const pc::PortAccess& a) { return a.write && (a.port & 0xF) == 0x6 && a.value == 1; });
    EXPECT_EQ(pulses, c.resetPulses);
    // Nothing but the reset ports of the six bases is ever written.
    for (const auto& a : accesses) {
        // Reads are exempt, as polling for the answer uses other ports.
        if (!a.write) continue;
        EXPECT_EQ(a.port & 0xF, 0x6);
        EXPECT_GE(a.port, 0x216);
        EXPECT_LE(a.port, 0x266);
    }
}

// The card is ready on read statusReads + 1 and responds to reset ignoredResets + 1; 0xAA is the
// byte a working card returns.
pc::SoundBlasterCard card(uint16_t base, int statusReads = 2, int ignoredResets = 0,
                          uint8_t answer = 0xAA) {
    return {base, statusReads, ignoredResets, answer};
}

// A failed search makes 6 x 10 = 60 attempts and ends one step past the last base, at 0x270. A
// card at 0x240 that ignores two resets takes 3 x 10 + 3 = 33.
INSTANTIATE_TEST_SUITE_P(
    Cards, SoundBlasterDetection,
    testing::Values(CardCase{"NoCard", std::nullopt, 0, 0x270, 60},
                    CardCase{"At210", card(0x210), 1, 0x210, 1},
                    CardCase{"At220AfterTenFailuresAt210", card(0x220), 1, 0x220, 11},
                    CardCase{"At260", card(0x260), 1, 0x260, 51},
                    CardCase{"At280IsNotProbed", card(0x280), 0, 0x270, 60},
                    CardCase{"AnswersOnTheThirdAttempt", card(0x240, 2, 2), 1, 0x240, 33},
                    CardCase{"ReadyAtTheFiftiethRead", card(0x220, 49), 1, 0x220, 11},
                    // The status bit shows only at the 51st read: the counter has run out.
                    CardCase{"ReadyAtTheFiftyFirstReadIsTooLate", card(0x220, 50), 0, 0x270, 60},
                    CardCase{"WrongAnswer", card(0x220, 2, 0, 0x55), 0, 0x270, 60}),
    [](const testing::TestParamInfo<CardCase>& param) { return param.param.name; });

}  // namespace
