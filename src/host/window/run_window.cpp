// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/run_window.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/common/message.h"
#include "host/window/window_host.h"
#include "pc/exit_status.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

constexpr int kNoWindow = pc::statusCode(pc::ExitStatus::Refused);
constexpr const char* kNoDisplay =
    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";

// SDL for the length of a run.
struct SdlVideo {
    SdlVideo() {
        // Signals keep their usual meaning (SIGINT, SIGTERM end the process as anywhere);
        // SDL would turn them into a quiet request to close the window.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A desktop compositor must not be switched off for this window.
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    ~SdlVideo() { SDL_Quit(); }
    bool ok;
};

// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no display: a
// window nobody can see would wait for keys forever. They serve only when asked for by name.
bool onAVisibleDisplay() {
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && std::string(asked).find(driver) != std::string::npos;
}

}  // namespace

int runInWindow(const pc::Profile& profile, const WindowOptions& options,
                const std::function<void()>& program) {
    // Asked before SDL looks for a display itself, which leaves its own complaints on stderr.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("SDL_VIDEODRIVER")) {
        printMessage(kNoDisplay);
        return kNoWindow;
    }
    SdlVideo sdl;
    if (!sdl.ok) {
        printMessage(std::string("cannot open a window: ") + SDL_GetError());
        return kNoWindow;
    }
    if (!onAVisibleDisplay()) {
        printMessage(kNoDisplay);
        return kNoWindow;
    }
    pc::RealClock clock;
    std::optional<WindowHost> host;
    try {
        host.emplace(options, clock);
    } catch (const std::runtime_error& failure) {
        printMessage(failure.what());
        return kNoWindow;
    }
    // The machine holds its whole megabyte of memory: too big for the stack.
    auto machine = std::make_unique<pc::Machine>(profile, clock, &*host);
    int status = pc::statusCode(pc::ExitStatus::Ended);
    try {
        program();
    } catch (const pc::Interrupted& interrupted) {
        return interrupted.exitStatus();  // Ctrl-C or the window closed: no more to show
    } catch (const pc::RunStopped& stopped) {
        status = stopped.exitStatus();
    }
    host->awaitDismissal(*machine);
    return status;
}

}  // namespace host
