// SPDX-License-Identifier: GPL-2.0-or-later
#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "host/common/message.h"
#include "host/window/display_connection.h"
#include "pc/exit_status.h"

namespace host {
namespace {

// A server that is shutting down may still take a connection it will never serve: one that is
// there answers the connection setup (with success, or a refusal for want of a cookie) at once.
bool answersSetup(int fd) {
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // X11.0, no cookie
    if (::send(fd, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup))
        return false;
    pollfd answer{fd, POLLIN, 0};
    unsigned char status = 0;
    return ::poll(&answer, 1, 2000) == 1 && ::read(fd, &status, 1) == 1;
}

// Whether an X server still listens at a local display's socket (":N" or "unix:N", as its
// abstract name or its file): our connection may have been cut by the server itself, as
// xdotool windowkill or xkill does to the window's client. False for a display over TCP.
bool localServerListens(const char* display) {
    const char* colon = display ? std::strrchr(display, ':') : nullptr;
    if (!colon || !(colon == display || std::string_view(display, colon) == "unix")) return false;
    const std::string number(colon + 1, std::strcspn(colon + 1, "."));
    const std::string path = "/tmp/.X11-unix/X" + number;
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t at = abstract ? 1 : 0;  // an abstract name begins with a zero byte
        if (at + path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path + at, path.data(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + path.size());
        const bool listens =
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && answersSetup(fd);
        ::close(fd);
        if (listens) return true;
    }
    return false;
}

// Xlib calls this when the connection is gone and ends the process if it returns: the run
// cannot go on, and no C++ exception may pass through Xlib's frames, so it ends here. Nothing
// is lost that a hangup would keep: the application file is only written at the run's end.
// A server still there cut the connection itself, which closes the window from outside.
int onDisplayLost(Display* display) {
    printMessage(localServerListens(XDisplayString(display)) ? "the window was closed"
                                                             : "the display went away");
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
