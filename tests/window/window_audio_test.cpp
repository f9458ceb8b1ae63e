// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

// The samples the device was given from its first sound on, at most `count`. While the device
// waits to be unpaused SDL's thread feeds it silence, as many buffers as the scheduler allows:
// that is before the first tone, and no part of it.
std::vector<int16_t> soundIn(const std::string& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t sample = 0;
    while (samples.size() < count && in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        if (sample != 0 || !samples.empty()) samples.push_back(sample);
    return samples;
}

// The speaker reaches the audio device as signed 16-bit mono samples at 48 kHz: SDL's disk
// driver writes what the device is given to a file, a 21 ms buffer every millisecond.
TEST(WindowAudio, TheSpeakersToneReachesTheDeviceAsA48kHzSquareWave) {
    test::SdlDummyVideo sdl;
    ASSERT_TRUE(sdl.ok);
    const std::string path = testing::TempDir() + "kvx-speaker.raw";
    std::remove(path.c_str());
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);

    pc::VirtualClock clock;
    std::vector<int16_t> samples;
    {
        host::WindowAudio audio(clock);
        // The device plays a little behind the clock: with the clock well past the tone's
        // start, its first buffer already holds the tone.
        clock.advanceTo(std::chrono::seconds(1));
        audio.setTone(pc::Duration{0}, 440);
        // Bounded: the driver's thread writes on its own; no more than a few buffers are needed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (soundIn(path, 4800).size() < 4800 && std::chrono::steady_clock::now() < deadline)
            SDL_Delay(1);
    }
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    samples = soundIn(path, 4800);
    std::remove(path.c_str());
    ASSERT_GE(samples.size(), 4800u);
    int crossings = 0;
    for (size_t i = 1; i < 4800; ++i) crossings += (samples[i - 1] > 0) != (samples[i] > 0);
    EXPECT_NEAR(crossings, 88, 1) << "not 440 Hz over the first 100 ms";
    for (size_t i = 0; i < 4800; ++i) ASSERT_TRUE(samples[i] == 6000 || samples[i] == -6000) << i;
}

// On a machine without a sound card (this one in CI) SDL's ALSA driver finds none, and ALSA
// would say so in eight lines on standard error: the speaker is silent without a word.
TEST(WindowAudio, NoSoundCardIsSilentOnStandardError) {
    test::SdlDummyVideo sdl;
    ASSERT_TRUE(sdl.ok);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Any card there would make the test show nothing: ALSA looks for card 0 of its default.
    setenv("ALSA_CARD", "kvx-no-such-card", 1);
    pc::VirtualClock clock;
    testing::internal::CaptureStderr();
    {
        host::WindowAudio audio(clock);
        audio.setTone(pc::Duration{0}, 440);
        audio.setTone(std::chrono::milliseconds(100), 0);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("ALSA_CARD");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_EQ(said, "");
}

}  // namespace
