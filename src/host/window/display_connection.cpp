// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/display_connection.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace host {
namespace {

constexpr const char* kNoDisplay =
    "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";

void dropLogLine(void*, int, SDL_LogPriority, const char*) {}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool openWith(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

DisplayConnection::DisplayConnection() {
    // Signals keep their usual meaning (SIGINT, SIGTERM end the process as anywhere); SDL would
    // turn them into a quiet request to close the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop compositor must not be switched off for this window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_LogSetOutputFunction(dropLogLine, nullptr);
    // Without a session bus named, libdbus (which SDL opens for the screensaver and input
    // methods) would start dbus-launch to look for one, delaying the window by milliseconds;
    // the window needs none.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);

    if (environment("SDL_VIDEODRIVER")) {  // a driver asked for by name, as tests do
        initialised_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!initialised_) failure_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    const char* x11 = environment("DISPLAY");
    const char* wayland = environment("WAYLAND_DISPLAY");
    // A Wayland display's name is found in XDG_RUNTIME_DIR, unless it is a path; without the
    // folder libwayland would only complain on stderr.
    const bool waylandFindable = wayland && (wayland[0] == '/' || environment("XDG_RUNTIME_DIR"));
    // X first where both are named, as SDL itself prefers it.
    initialised_ = (x11 && openWith("x11")) || (waylandFindable && openWith("wayland"));
    if (initialised_) return;
    if (x11) {
        failure_ = std::string("cannot open display ") + x11;
    } else if (wayland) {
        failure_ = std::string("cannot open Wayland display ") + wayland +
                   (waylandFindable ? "" : " (XDG_RUNTIME_DIR is not set)");
    } else {
        failure_ = kNoDisplay;
    }
}

DisplayConnection::~DisplayConnection() {
    SDL_Quit();
}

}  // namespace host
