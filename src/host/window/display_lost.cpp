// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <string_view>

#include "host/common/message.h"
#include "host/window/display_connection.h"
#include "pc/exit_status.h"

namespace host {
namespace {

// Xlib calls this when the connection is gone and ends the process if it returns: the run
// cannot go on, and no C++ exception may pass through Xlib's frames, so it ends here. Nothing
// is lost that a hangup would keep: the application file is only written at the run's end.
int onDisplayLost(Display*) {
    printMessage("the display went away");
    _exit(pc::statusCode(pc::ExitStatus::Hangup));
}

// Xlib calls this for an error the server reports, and by default prints it and ends with 1.
// With the window closed or destroyed from outside (xdotool windowclose, a window manager's
// kill), every later request about it fails, as BadWindow, BadDrawable or an extension's own
// error, whichever SDL sends first: the run ends as when the window is closed. SDL's requests
// that may fail on purpose are made under handlers of its own, not this one.
int onWindowGone(Display*, XErrorEvent*) {
    printMessage("the window was closed");
    _exit(pc::statusCode(pc::ExitStatus::Hangup));
}

}  // namespace

void endWhenTheWindowGoesAway() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    XSetErrorHandler(onWindowGone);
}

void endWhenTheDisplayGoesAway() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    // SDL's X11 driver opened the same libX11, whose handler is the whole process's.
    XSetIOErrorHandler(onDisplayLost);
}

}  // namespace host
