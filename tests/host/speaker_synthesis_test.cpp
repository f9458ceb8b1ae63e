// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/speaker_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using std::chrono::milliseconds;
constexpr int kRate = 48'000;

// Sign changes between neighbouring samples that both sound.
int zeroCrossings(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] > 0 && samples[i] < 0) || (samples[i - 1] < 0 && samples[i] > 0))
            ++crossings;
    }
    return crossings;
}

// The program's beep: 440 Hz for 100 ms, then 880 Hz for 100 ms, then silence.
host::SpeakerSynthesis beepAt(pc::Duration start) {
    host::SpeakerSynthesis speaker(kRate);
    speaker.setTone(start, 440);
    speaker.setTone(start + milliseconds(100), 880);
    speaker.setTone(start + milliseconds(200), 0);
    return speaker;
}

TEST(SpeakerSynthesis, TheBeepIs440ThenThe880HzFor100MillisecondsEach) {
    const pc::Duration start = milliseconds(1234);
    const host::SpeakerSynthesis speaker = beepAt(start);
    const int64_t first = speaker.sampleAt(start) - 4800;  // 100 ms of silence before it
    std::vector<int16_t> samples(4 * 4800);
    speaker.render(first, samples);

    EXPECT_EQ(zeroCrossings(samples, 0, 4800), 0);
    EXPECT_EQ(samples[4799], 0);
    EXPECT_NE(samples[4800], 0);
    // A square wave crosses zero twice a period: 88 times in 100 ms at 440 Hz, 176 at 880 Hz
    // (give or take the one at a tone's edge).
    EXPECT_NEAR(zeroCrossings(samples, 4800, 9600), 88, 1);
    EXPECT_NEAR(zeroCrossings(samples, 9600, 14400), 176, 1);
    EXPECT_NE(samples[14399], 0);
    EXPECT_EQ(samples[14400], 0);
    EXPECT_EQ(zeroCrossings(samples, 14400, samples.size()), 0);
    for (int16_t s : samples) EXPECT_TRUE(s == 0 || s == 6000 || s == -6000);
}

// However the audio device cuts the stream into buffers, the samples are the same.
TEST(SpeakerSynthesis, TheSamplesDoNotDependOnHowTheSpansAreCut) {
    const host::SpeakerSynthesis speaker = beepAt(milliseconds(7));
    const int64_t first = 0;
    std::vector<int16_t> whole(12'000);
    speaker.render(first, whole);
    for (size_t chunk : {1u, 441u, 1024u, 4800u}) {
        std::vector<int16_t> pieces(whole.size());
        for (size_t at = 0; at < pieces.size(); at += chunk) {
            const size_t count = std::min(chunk, pieces.size() - at);
            speaker.render(first + static_cast<int64_t>(at),
                           std::span<int16_t>(pieces).subspan(at, count));
        }
        EXPECT_EQ(pieces, whole) << "in pieces of " << chunk;
    }
}

TEST(SpeakerSynthesis, ForgettingTheOldChangesKeepsTheToneInForce) {
    host::SpeakerSynthesis speaker(kRate);
    speaker.setTone(milliseconds(0), 440);
    speaker.setTone(milliseconds(100), 880);
    std::vector<int16_t> before(4800), after(4800);
    speaker.render(9600, before);
    speaker.forgetBefore(9600);
    speaker.render(9600, after);
    EXPECT_EQ(after, before);
    EXPECT_NEAR(zeroCrossings(after, 0, after.size()), 176, 1);
}

// A tone held for an hour still has its pitch; one too high to sample is silence.
TEST(SpeakerSynthesis, LongTonesKeepTheirPitchAndUnsampleableOnesAreSilent) {
    host::SpeakerSynthesis speaker(kRate);
    speaker.setTone(milliseconds(0), 1000);
    std::vector<int16_t> samples(4800);
    speaker.render(int64_t{kRate} * 3600, samples);
    EXPECT_NEAR(zeroCrossings(samples, 0, samples.size()), 200, 1);

    speaker.setTone(std::chrono::hours(2), 30'000);
    speaker.render(int64_t{kRate} * 7200, samples);
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 0), 4800);
}

}  // namespace
