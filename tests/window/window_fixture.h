// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A window host on SDL's dummy video driver with a fresh machine on the virtual clock.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "host/window/window_host.h"
#include "pc/machine.h"

namespace test {

struct SdlDummyVideo {
    // SDL reads these variables when it starts its drivers, so they are set before SDL_Init. They
    // stay set after the destructor; a test that changes one has to put it back for the next.
    SdlDummyVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        // Without this hint SDL would turn SIGINT and SIGTERM into SDL_QUIT events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The result is kept for the test to check, because gtest's fatal assertions cannot be
        // used in a constructor.
        ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    ~SdlDummyVideo() { SDL_Quit(); }
    bool ok;
};

class WindowFixture : public ::testing::Test {
  protected:
    // Call this first in a test: `host` and `machine` are empty until then.
    void open(int scale, host::Aspect aspect = host::Aspect::Square,
              host::Presentation presentation = host::Presentation::Automatic) {
        ASSERT_TRUE(sdl.ok) << SDL_GetError();
        host::WindowOptions options;
        options.scale = scale;
        options.aspect = aspect;
        options.quiet = true;
        options.presentation = presentation;
        host.emplace(options, clock);
        machine = std::make_unique<pc::Machine>(pc::Profile{}, clock, &*host);
    }

    void push(const SDL_Event& event) {
        // SDL copies the event into its queue, so callers may pass a local one. A result of 1
        // means queued; 0 would mean filtered out.
        ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1);
    }

    void pushKey(SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        push(event);
    }

    void pushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
        push(event);
    }

    // Members are destroyed from the last to the first: the machine, which was given a pointer to
    // the host, then the host and the clock, and SDL_Quit last.
    SdlDummyVideo sdl;
    pc::VirtualClock clock;
    std::optional<host::WindowHost> host;
    std::unique_ptr<pc::Machine> machine;  // a megabyte of memory: not in the fixture itself
};

}  // namespace test
