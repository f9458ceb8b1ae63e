#include "host/window/window_audio.h"

#include <chrono>
#include <span>

namespace host {
namespace {

constexpr int kBufferSamples = 1024;  // about 21 ms a callback
// How far behind the machine's clock the device plays: two buffers, so every tone change has
// been made before its samples are due.
constexpr int64_t kLatencySamples = 2 * kBufferSamples;
// A device that drifts further than this from its place (a stall, a suspended laptop) jumps
// back to it rather than playing the past late.
constexpr int64_t kResyncSamples = WindowAudio::kSampleRate / 10;
constexpr pc::Duration kPauseAfterSilence = std::chrono::milliseconds(500);

}  // namespace

WindowAudio::WindowAudio(const pc::Clock& clock) : clock_(clock) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &WindowAudio::fill;
    want.userdata = this;
    // No changes allowed: SDL converts whatever the hardware needs from this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

WindowAudio::~WindowAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    synthesis_.setTone(at, hz);
    SDL_UnlockAudioDevice(device_);
    hz_ = hz;
    lastChange_ = at;
    if (hz != 0 && paused_) {
        SDL_LockAudioDevice(device_);
        synced_ = false;  // back in step with the clock from the tone on
        SDL_UnlockAudioDevice(device_);
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

void WindowAudio::pauseWhenSilent(pc::Duration now) {
    if (!device_ || paused_ || hz_ != 0 || now - lastChange_ < kPauseAfterSilence) return;
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
}

}  // namespace host
