// SPDX-License-Identifier: GPL-2.0-or-later
// How long a program takes to put its window on an X display: from starting it to the X
// server's MapNotify of its first top-level window (without a window manager, the program's
// own window), on the display DISPLAY names. Several programs, their starts taken in turn.
//   window_map_latency [--runs N] -- NAME PROGRAM ARGS... [::: NAME PROGRAM ARGS...]

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::vector<char*> argv;  // ends with nullptr
    std::vector<double> mappedMs;
};

// Milliseconds to the first window mapped, or a negative number after 10 s without one.
double timeToMap(Display* display, Program& program) {
    while (XPending(display)) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program.argv[0], program.argv.data());
        _exit(127);
    }
    double mapped = -1;
    const int fd = ConnectionNumber(display);
    while (mapped < 0 && Clock::now() - start < std::chrono::seconds(10)) {
        if (!XPending(display)) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            mapped = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XSync(display, False);
    return mapped;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
    }
    std::vector<Program> programs;
    for (++i; i < argc; ++i) {
        if (programs.empty() || !std::strcmp(argv[i], ":::")) {
            if (!std::strcmp(argv[i], ":::")) ++i;
            if (i >= argc) break;
            programs.push_back({argv[i], {}, {}});
            continue;
        }
        programs.back().argv.push_back(argv[i]);
    }
    for (Program& program : programs) program.argv.push_back(nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (programs.empty() || programs.front().argv.size() < 2 || !display) {
        std::fprintf(stderr,
                     "usage: DISPLAY=... window_map_latency [--runs N] -- NAME PROGRAM ARGS... "
                     "[::: NAME PROGRAM ARGS...]\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const double ms = timeToMap(display, program);
            if (ms < 0) {
                std::fprintf(stderr, "%s mapped no window\n", program.name.c_str());
                return 1;
            }
            program.mappedMs.push_back(ms);
            usleep(200'000);  // the X server done with the last window
        }
    }
    for (Program& program : programs) {
        std::vector<double>& v = program.mappedMs;
        std::sort(v.begin(), v.end());
        std::printf("%s: window mapped after median %.1f ms (min %.1f, max %.1f), %d starts\n",
                    program.name.c_str(), v[v.size() / 2], v.front(), v.back(), runs);
    }
    XCloseDisplay(display);
    return 0;
}
