// SPDX-License-Identifier: GPL-2.0-or-later
// A full-screen program's start through a pty, as a person at a terminal meets it: the time
// from starting it to the first byte it sends and to its whole first screen (the last byte
// before it goes quiet, waiting for a key), and its resident memory then. Several programs,
// their runs taken in turn, so that each meets the machine as busy as the others. The pty
// answers a Primary Device Attributes request as a terminal does (as a VT220), and nothing
// else: a program that asks waits for that answer.
//   start_latency [--runs N] [--rows N] [--quiet MS] -- NAME PROGRAM ARGS... [::: NAME ...]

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
    std::string name;
    std::vector<char*> argv;  // ends with nullptr
    std::vector<double> firstMs, screenMs, rssKb;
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

bool runOnce(Program& program, int rows, int quietMs) {
    winsize size{static_cast<unsigned short>(rows), 80, 0, 0};
    int master = -1;
    const auto start = Clock::now();
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return false;
    if (child == 0) {
        execvp(program.argv[0], program.argv.data());
        _exit(127);
    }
    std::optional<Clock::time_point> first;
    Clock::time_point last{};
    char buffer[65536];
    std::string sent;  // what the program sent, until it asked for the device attributes
    bool answered = false;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, first ? quietMs : 5000) <= 0) break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        last = Clock::now();
        if (!first) first = last;
        if (answered) continue;
        sent.append(buffer, static_cast<size_t>(n));
        if (sent.find("\x1b[c") != std::string::npos || sent.find("\x1b[0c") != std::string::npos) {
            constexpr char kVt220[] = "\x1b[?62;22c";
            answered = write(master, kVt220, sizeof kVt220 - 1) > 0;
        }
    }
    const long rss = residentKb(child);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(master);
    if (!first) return false;
    program.firstMs.push_back(msSince(start, *first));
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
    int runs = 30, rows = 50, quietMs = 300;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            rows = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--quiet") && i + 1 < argc)
            quietMs = std::atoi(argv[++i]);
    }
    std::vector<Program> programs;
    for (++i; i < argc; ++i) {
        if (programs.empty() || !std::strcmp(argv[i], ":::")) {
            if (!std::strcmp(argv[i], ":::")) ++i;
            if (i >= argc) break;
            programs.push_back({argv[i], {}, {}, {}, {}});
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
            if (!runOnce(program, rows, quietMs)) {
                std::fprintf(stderr, "%s sent nothing\n", program.name.c_str());
                return 1;
            }
        }
    }
    for (const Program& program : programs) {
        std::printf(
            "%s, %d starts on an 80x%d pty:\n  first byte %s\n  whole screen %s\n"
            "  resident memory %s\n",
            program.name.c_str(), runs, rows, summary(program.firstMs, "ms").c_str(),
            summary(program.screenMs, "ms").c_str(), summary(program.rssKb, "MB", 1024).c_str());
    }
    return 0;
}
