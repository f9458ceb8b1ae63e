// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC speaker through SDL audio: signed 16-bit mono at 48,000 Hz, the samples made by the
// shared speaker synthesis from the tone changes on the machine's clock. The device plays a
// short, steady distance behind the machine's clock, so each tone lasts as long as the program
// held it whatever the device's buffer. No audio device means no sound, and no error.

#include <SDL.h>

#include "host/common/speaker_synthesis.h"
#include "pc/clock.h"

namespace host {

class WindowAudio {
  public:
    static constexpr int kSampleRate = 48'000;

    // The default audio device is opened at the first tone; without one the speaker is silent.
    explicit WindowAudio(const pc::Clock& clock);
    ~WindowAudio();
    WindowAudio(const WindowAudio&) = delete;
    WindowAudio& operator=(const WindowAudio&) = delete;

    void setTone(pc::Duration at, unsigned hz);
    // Closes the device once the last tone has long played out.
    void closeWhenSilent(pc::Duration now);

  private:
    static void fill(void* self, Uint8* stream, int bytes);
    void fill(int16_t* samples, int count);
    bool open();
    void close();

    const pc::Clock& clock_;
    SDL_AudioDeviceID device_ = 0;
    SpeakerSynthesis synthesis_{kSampleRate};  // shared with the audio thread, under its lock
    int64_t playhead_ = 0;                     // the next sample the device gets
    bool synced_ = false;
    bool initialised_ = false;
    bool unavailable_ = false;  // no audio device: the speaker stays silent
    unsigned hz_ = 0;
    pc::Duration lastChange_{};
};

}  // namespace host
