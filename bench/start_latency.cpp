// SPDX-License-Identifier: GPL-2.0-or-later
// A full-screen program's start through a pty, as a person at a terminal meets it: the time
// from starting it to the first byte it sends and to its whole first screen (the last byte
// before it goes quiet, waiting for a key), and its resident memory then. Several programs,
// their runs taken in turn, so that each meets the machine as busy as the others. The pty
// answers a Primary Device Attributes request as a terminal does (as a VT220), and nothing
// else: a program that asks waits for that answer. With --link MS the terminal is that round
// trip away (an ssh link): what the program sends reaches it half of MS later, and its answer
// the program half of MS after that. NAME@TEXT also times the first screen to where TEXT has
// come (the start-up report's last words; a screen may be drawn again once answers come).
//   start_latency [--runs N] [--rows N] [--quiet MS] [--link MS] -- NAME[@TEXT] PROGRAM ARGS...
//       [::: NAME ...]

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name, marker;
    std::vector<char*> argv;  // ends with nullptr
    std::vector<double> firstMs, markerMs, screenMs, rssKb;
};

double msSince(Clock::time_point start, Clock::time_point then) {
    return std::chrono::duration<double, std::milli>(then - start).count();
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Bytes on their way over the link, and when they arrive.
struct InFlight {
    Clock::time_point arrival;
    std::string bytes;
};

bool runOnce(Program& program, int rows, int quietMs, int linkMs) {
    winsize size{static_cast<unsigned short>(rows), 80, 0, 0};
    int master = -1;
    const auto start = Clock::now();
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return false;
    if (child == 0) {
        execvp(program.argv[0], program.argv.data());
        _exit(127);
    }
    const auto halfTrip = std::chrono::microseconds(linkMs * 500);
    std::optional<Clock::time_point> first, markerAt;
    Clock::time_point last{};
    char buffer[65536];
    std::string sent;  // what has reached the terminal, until it asked for the device attributes
    std::string seen;  // what has reached the terminal, while the marker is looked for
    bool answered = false;
    std::vector<InFlight> toTerminal, toProgram;
    for (;;) {
        const auto now = Clock::now();
        // What has arrived: at the terminal (timed, and answered), at the program.
        while (!toTerminal.empty() && toTerminal.front().arrival <= now) {
            const InFlight arrived = toTerminal.front();
            toTerminal.erase(toTerminal.begin());
            last = arrived.arrival;
            if (!first) first = last;
            if (!markerAt && !program.marker.empty()) {
                seen += arrived.bytes;
                if (seen.find(program.marker) != std::string::npos) markerAt = last;
            }
            if (answered) continue;
            sent += arrived.bytes;
            if (sent.find("\x1b[c") != std::string::npos ||
                sent.find("\x1b[0c") != std::string::npos) {
                toProgram.push_back({arrived.arrival + halfTrip, "\x1b[?62;22c"});
                answered = true;
            }
        }
        while (!toProgram.empty() && toProgram.front().arrival <= now) {
            const std::string& bytes = toProgram.front().bytes;
            if (write(master, bytes.data(), bytes.size()) <= 0) break;
            toProgram.erase(toProgram.begin());
        }
        // Until the next arrival, else until the screen has been quiet long enough.
        auto until = first ? last + std::chrono::milliseconds(quietMs)
                           : start + std::chrono::seconds(5);
        if (!toTerminal.empty()) until = std::min(until, toTerminal.front().arrival);
        if (!toProgram.empty()) until = std::min(until, toProgram.front().arrival);
        if (until <= now && toTerminal.empty() && toProgram.empty()) break;
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        pollfd p{master, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::max<long>(wait.count(), 0)) + 1);
        if (ready < 0) break;
        if (ready == 0) continue;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        toTerminal.push_back({Clock::now() + halfTrip, std::string(buffer, static_cast<size_t>(n))});
    }
    const long rss = residentKb(child);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    if (!first) return false;
    program.firstMs.push_back(msSince(start, *first));
    if (markerAt) program.markerMs.push_back(msSince(start, *markerAt));
    program.screenMs.push_back(msSince(start, last));
    program.rssKb.push_back(static_cast<double>(rss));
    return true;
}

std::string summary(std::vector<double> values, const char* unit, double scale = 1) {
    std::sort(values.begin(), values.end());
    char text[128];
    std::snprintf(text, sizeof text, "median %.2f %s (min %.2f, max %.2f)",
                  values[values.size() / 2] / scale, unit, values.front() / scale,
                  values.back() / scale);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 30, rows = 50, quietMs = 300, linkMs = 0;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            rows = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quiet") && i + 1 < argc)
            quietMs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--link") && i + 1 < argc)
            linkMs = std::atoi(argv[++i]);
    }
    std::vector<Program> programs;
    for (++i; i < argc; ++i) {
        if (programs.empty() || !std::strcmp(argv[i], ":::")) {
            if (!std::strcmp(argv[i], ":::")) ++i;
            if (i >= argc) break;
            std::string name = argv[i], marker;
            if (const size_t at = name.find('@'); at != std::string::npos) {
                marker = name.substr(at + 1);
                name.resize(at);
            }
            programs.push_back({name, marker, {}, {}, {}, {}, {}});
            continue;
        }
        programs.back().argv.push_back(argv[i]);
    }
    for (Program& program : programs) program.argv.push_back(nullptr);
    if (programs.empty() || programs.front().argv.size() < 2) {
        std::fprintf(stderr,
                     "usage: start_latency [--runs N] [--rows N] [--quiet MS] -- NAME PROGRAM "
                     "ARGS... [::: NAME PROGRAM ARGS...]\n");
        return 2;
    }
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            if (!runOnce(program, rows, quietMs, linkMs)) {
                std::fprintf(stderr, "%s sent nothing\n", program.name.c_str());
                return 1;
            }
        }
    }
    for (const Program& program : programs) {
        std::printf("%s, %d starts on an 80x%d pty%s:\n  first byte %s\n", program.name.c_str(),
                    runs, rows, linkMs ? (", " + std::to_string(linkMs) + " ms away").c_str() : "",
                    summary(program.firstMs, "ms").c_str());
        if (!program.markerMs.empty())
            std::printf("  first screen (to \"%s\") %s\n", program.marker.c_str(),
                        summary(program.markerMs, "ms").c_str());
        std::printf("  whole screen %s\n  resident memory %s\n",
                    summary(program.screenMs, "ms").c_str(),
                    summary(program.rssKb, "MB", 1024).c_str());
    }
    return 0;
}
