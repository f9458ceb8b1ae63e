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

}  // namespace

void endWhenTheDisplayGoesAway() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return;
    // SDL's X11 driver opened the same libX11, whose handler is the whole process's.
    XSetIOErrorHandler(onDisplayLost);
}

}  // namespace host
