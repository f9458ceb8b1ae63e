// SPDX-License-Identifier: GPL-2.0-or-later
// Key to glyph through a pty, as a person at a terminal meets it: a full-screen program runs on
// the pty's far side; each key written to it is timed until the first byte of its answer comes
// back. Also the program's CPU time while it sits waiting for a key.
//   key_latency [--keys N] [--idle SECONDS] [--rows N] [--setup KEYS] -- PROGRAM ARGS...
// --setup is what to type before the measured keys, each key followed by a wait for the
// program to go quiet ("\r" Enter, "\e[B" Down, "," a pause of its own).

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
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int gMaster = -1;

// Answers a Primary Device Attributes request in what the program sent, as every terminal
// does (as a VT220 that keeps no palette): a program that asks waits for the answer.
void answerDeviceAttributes(const char* bytes, ssize_t n) {
    if (std::string_view(bytes, static_cast<size_t>(n)).find("\x1b[c") == std::string_view::npos)
        return;
    const char answer[] = "\x1b[?62;22c";
    [[maybe_unused]] ssize_t written = write(gMaster, answer, sizeof answer - 1);
}

// Reads what the program sends until it has been quiet for `quietMs` (or `limitMs` passed).
size_t drain(int quietMs, int limitMs = 10'000) {
    size_t total = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    char buffer[65536];
    while (Clock::now() < end) {
        pollfd p{gMaster, POLLIN, 0};
        if (poll(&p, 1, quietMs) <= 0) break;
        ssize_t n = read(gMaster, buffer, sizeof buffer);
        if (n <= 0) break;
        answerDeviceAttributes(buffer, n);
        total += static_cast<size_t>(n);
    }
    return total;
}

// Reads everything the program sends for `ms`.
size_t readFor(int ms) {
    size_t total = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    char buffer[65536];
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
        pollfd p{gMaster, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
        ssize_t n = read(gMaster, buffer, sizeof buffer);
        if (n <= 0) break;
        total += static_cast<size_t>(n);
    }
    return total;
}

// Microseconds from writing `key` to the first byte of the answer.
double timeKey(const std::string& key) {
    const auto sent = Clock::now();
    if (write(gMaster, key.data(), key.size()) != static_cast<ssize_t>(key.size())) return -1;
    pollfd p{gMaster, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) return -1;
    const auto answered = Clock::now();
    return std::chrono::duration<double, std::micro>(answered - sent).count();
}

// Time the process has run on a processor, from the scheduler's own count (nanoseconds).
double cpuSeconds(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/schedstat", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    unsigned long long ns = 0;
    int read = std::fscanf(f, "%llu", &ns);
    std::fclose(f);
    return read == 1 ? static_cast<double>(ns) / 1e9 : -1;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'r' ? '\r' : c == 'e' ? '\x1b' : c == 'b' ? '\x7f' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int keys = 200, rows = 50;
    double idleSeconds = 0;
    std::string setup;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "--keys") && i + 1 < argc)
            keys = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc)
            idleSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            rows = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--setup") && i + 1 < argc)
            setup = unescape(argv[++i]);
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: key_latency [options] -- PROGRAM ARGS...\n");
        return 2;
    }
    winsize size{static_cast<unsigned short>(rows), 80, 0, 0};
    pid_t child = forkpty(&gMaster, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        std::perror("exec");
        _exit(127);
    }
    drain(500);
    for (size_t k = 0; k < setup.size(); ++k) {
        if (setup[k] == ',') {
            drain(1000);
            continue;
        }
        std::string key(1, setup[k]);
        if (setup[k] == '\x1b' && k + 2 < setup.size() && setup[k + 1] == '[') {
            key = setup.substr(k, 3);
            k += 2;
        }
        if (write(gMaster, key.data(), key.size()) < 0) return 1;
        drain(400);
    }

    // The keys: a letter, then Backspace to take it off again, each after a pause of its own
    // length so that the keys fall at every phase of the program's frames.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> pauseMs(20, 45);
    std::vector<double> letters;
    size_t letterBytes = 0;
    for (int k = 0; k < keys; ++k) {
        drain(pauseMs(random));
        double t = timeKey(k % 2 ? "\x7f" : "x");
        if (k % 2 == 0 && t >= 0) letters.push_back(t);
        if (k % 2 == 0) letterBytes += drain(pauseMs(random));  // the whole answer
    }
    drain(300);
    if (letters.size() < 2) {
        std::fprintf(stderr, "no answers to the keys\n");
        return 1;
    }
    // The first letter in a field is answered by the program's own three retrace waits (it
    // paints the field's bar, its text, then the letter): its figure is shown apart.
    const double first = letters.front();
    const double laterMax = *std::max_element(letters.begin() + 1, letters.end());
    std::sort(letters.begin(), letters.end());
    std::printf(
        "key to first byte of the answer, %zu letters: min %.3f ms, median %.3f ms, 99th "
        "percentile %.3f ms, max %.3f ms (the first letter %.3f ms, the others at most %.3f ms); "
        "%.1f bytes a letter\n",
        letters.size(), letters.front() / 1000, letters[letters.size() / 2] / 1000,
        letters[letters.size() * 99 / 100] / 1000, letters.back() / 1000, first / 1000,
        laterMax / 1000, static_cast<double>(letterBytes) / static_cast<double>(letters.size()));
    if (idleSeconds > 0) {
        double before = cpuSeconds(child);
        const auto start = Clock::now();
        size_t bytes = readFor(static_cast<int>(idleSeconds * 1000));
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        double used = cpuSeconds(child) - before;
        std::printf(
            "waiting %.1f s for a key: %.4f s of CPU (%.3f %% of one core), %zu bytes "
            "sent\n",
            wall, used, 100 * used / wall, bytes);
    }
    kill(child, SIGTERM);
    drain(200, 1000);
    int status = 0;
    waitpid(child, &status, 0);
    return 0;
}
