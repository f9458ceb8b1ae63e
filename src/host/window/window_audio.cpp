// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_audio.h"

#include <chrono>
#include <span>

#include "host/window/alsa_messages.h"

namespace host {
namespace {

constexpr int kBufferSamples = 1024;  // about 21 ms a callback
// How far behind the machine's clock the device plays: two buffers, so every tone change has
// been made before its samples are due.
constexpr int64_t kLatencySamples = 2 * kBufferSamples;
// A device that drifts further than this from its place (a stall, a suspended laptop) jumps
// back to it rather than playing the past late.
constexpr int64_t kResyncSamples = WindowAudio::kSampleRate / 5;
// The device is opened at the first tone and closed after a while of silence, so a program
// that does not sound costs no audio thread at all.
constexpr pc::Duration kCloseAfterSilence = std::chrono::seconds(3);

}  // namespace

WindowAudio::WindowAudio(const pc::Clock& clock) : clock_(clock) {}

WindowAudio::~WindowAudio() {
    close();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WindowAudio::open() {
    if (device_) return true;
    if (unavailable_) return false;
    if (!initialised_) {
        silenceAlsaMessages();
        initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!initialised_) {
            unavailable_ = true;
            return false;
        }
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &WindowAudio::fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware needs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        unavailable_ = true;
        return false;
    }
    synced_ = false;  // in step with the clock from the first buffer on
    return true;  // paused until the first tone is set, so that its first buffer has the tone

}

void WindowAudio::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void WindowAudio::fill(void* self, Uint8* stream, int bytes) {
    static_cast<WindowAudio*>(self)->fill(reinterpret_cast<int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(int16_t)));
}

void WindowAudio::fill(int16_t* samples, int count) {
    const int64_t due = synthesis_.sampleAt(clock_.now()) - kLatencySamples;
    if (!synced_ || playhead_ > due + kResyncSamples || playhead_ < due - kResyncSamples) {
        playhead_ = due;
        synced_ = true;
    }
    synthesis_.render(playhead_, std::span<int16_t>(samples, static_cast<size_t>(count)));
    playhead_ += count;
    synthesis_.forgetBefore(playhead_ - kResyncSamples);
}

void WindowAudio::setTone(pc::Duration at, unsigned hz) {
    if (hz != 0 && !open()) return;
    if (!device_) return;  // silence while no device plays
    SDL_LockAudioDevice(device_);
    synthesis_.setTone(at, hz);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    hz_ = hz;
    lastChange_ = at;
}

void WindowAudio::closeWhenSilent(pc::Duration now) {
    if (!device_ || hz_ != 0 || now - lastChange_ < kCloseAfterSilence) return;
    close();
}

}  // namespace host
