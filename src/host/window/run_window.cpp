#include "host/window/run_window.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "host/window/window_host.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

constexpr int kNoWindow = 2;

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

}  // namespace

int runInWindow(const pc::Profile& profile, const WindowOptions& options,
                const std::function<void()>& program) {
    SdlVideo sdl;
    if (!sdl.ok) {
        std::fprintf(stderr, "kvxapp: cannot open a window: %s\n", SDL_GetError());
        return kNoWindow;
    }
    pc::RealClock clock;
    std::optional<WindowHost> host;
    try {
        host.emplace(options, clock);
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "kvxapp: %s\n", failure.what());
        return kNoWindow;
    }
    pc::Machine machine(profile, clock, &*host);
    int status = 0;
    try {
        program();
    } catch (const pc::Interrupted& interrupted) {
        return interrupted.exitStatus();  // Ctrl-C or the window closed: no more to show
    } catch (const pc::RunStopped& stopped) {
        status = stopped.exitStatus();
    }
    host->awaitDismissal(machine);
    return status;
}

}  // namespace host
