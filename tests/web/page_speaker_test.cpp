// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/page_speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace host {
namespace {

using std::chrono::milliseconds;

constexpr int kRate = 8000;
constexpr size_t kBlock = 400;  // 50 ms at 8 kHz
constexpr pc::Duration kBlockTime = milliseconds(50);

std::vector<float> take(PageSpeaker& speaker, size_t frames = kBlock) {
    const auto block = speaker.next(frames);
    return {block.begin(), block.end()};
}

// What the shared synthesis gives for samples [first, first + count) after `changes`.
std::vector<float> synthesised(std::initializer_list<std::pair<pc::Duration, unsigned>> changes,
                               int64_t first, size_t count = kBlock) {
    SpeakerSynthesis synthesis(kRate);
    for (auto [at, hz] : changes) synthesis.setTone(at, hz);
    std::vector<int16_t> samples(count);
    synthesis.render(first, samples);
    std::vector<float> out;
    for (int16_t s : samples) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

bool silent(const std::vector<float>& samples) {
    return std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0f; });
}

TEST(PageSpeaker, NothingSoundsBeforeThePageMayPlay) {
    pc::VirtualClock clock;
    PageSpeaker speaker(clock);
    speaker.tone(440);
    clock.advanceBy(kBlockTime);
    EXPECT_EQ(take(speaker).size(), kBlock);
    EXPECT_TRUE(silent(take(speaker)));
}

TEST(PageSpeaker, BlocksFollowTheMachinesClockOneBlockBehind) {
    pc::VirtualClock clock;
    PageSpeaker speaker(clock);
    clock.advanceBy(milliseconds(100));
    speaker.tone(1000);  // before the start: it sounds from the start on
    speaker.start(kRate);
    clock.advanceBy(kBlockTime);
    const auto first = take(speaker);
    // The block ends at the machine's time now: it is the one that began at the start.
    EXPECT_EQ(first, synthesised({{milliseconds(100), 1000}}, 800));
    EXPECT_FALSE(silent(first));

    clock.advanceBy(milliseconds(20));
    speaker.tone(0);  // in the middle of the next block
    clock.advanceBy(milliseconds(30));
    const auto second = take(speaker);
    EXPECT_EQ(second, synthesised({{milliseconds(100), 1000}, {milliseconds(170), 0}}, 1200));
    EXPECT_FALSE(silent({second.begin(), second.begin() + 160}));
    EXPECT_TRUE(silent({second.begin() + 160, second.end()}));
}

TEST(PageSpeaker, AStreamFarBehindTheMachineStartsAgainFromItsTime) {
    pc::VirtualClock clock;
    PageSpeaker speaker(clock);
    speaker.start(kRate);
    speaker.tone(500);
    clock.advanceBy(std::chrono::seconds(10));  // a page in the background gets no audio
    EXPECT_EQ(take(speaker), synthesised({{pc::Duration{0}, 500}}, 80000 - kBlock));
}

TEST(PageSpeaker, ABeepSoundsOverTheToneForItsLength) {
    pc::VirtualClock clock;
    PageSpeaker speaker(clock);
    speaker.start(kRate);
    speaker.beep(800, milliseconds(25));
    clock.advanceBy(kBlockTime);
    const auto block = take(speaker);
    EXPECT_FALSE(silent({block.begin(), block.begin() + 200}));
    EXPECT_TRUE(silent({block.begin() + 200, block.end()}));
}

}  // namespace
}  // namespace host
