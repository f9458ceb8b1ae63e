// SPDX-License-Identifier: GPL-2.0-or-later
// A tiny program in the terminal host, for the end-to-end test in tmux and the idle-CPU
// measurement: it prints every key it reads until 'q'; '!' aborts, '$' raises SIGSEGV, '%'
// throws an exception out of the program. With --busy it spends the processor's time instead,
// looking for a key now and then, as a program computing something does.
//   terminal_demo [--pid-file FILE] [--rusage FILE] [--colors MODE] [--quiet] [--busy]

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/terminal/run_terminal.h"
#include "pc/api/conio.h"
#include "pc/api/dos.h"

namespace {

void writeRusage(const std::string& path, std::chrono::steady_clock::time_point start) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fprintf(f, "cpu_s %.4f wall_s %.4f\n", cpu, wall);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string pidFile, rusageFile;
    host::TerminalOptions options;
    bool busy = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pid-file" && i + 1 < argc)
            pidFile = argv[++i];
        else if (a == "--rusage" && i + 1 < argc)
            rusageFile = argv[++i];
        else if (a == "--colors" && i + 1 < argc)
            options.colours = *host::colourModeFromName(argv[++i]);
        else if (a == "--quiet")
            options.quiet = true;
        else if (a == "--busy")
            busy = true;
    }
    if (!pidFile.empty())
        if (FILE* f = std::fopen(pidFile.c_str(), "w")) {
            std::fprintf(f, "%d\n", static_cast<int>(getpid()));
            std::fclose(f);
        }
    auto start = std::chrono::steady_clock::now();
    int status = host::runInTerminal(pc::Profile{}, options, [busy] {
        pc::textattr(0x1E);
        pc::cprintf("kvx terminal demo: press keys, q ends\r\n");
        pc::textattr(0x07);
        while (busy) {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (std::chrono::steady_clock::now() < until) {
            }
            if (pc::kbhit() && pc::getch() == 'q') return;
        }
        for (;;) {
            int c = pc::getch();
            if (c == 'q') break;
            if (c == '!') std::abort();  // a crash: the terminal must still come back
            if (c == '$') raise(SIGSEGV);
            if (c == '%') throw std::runtime_error("the demo's fault");
            if (c == 0)
                pc::cprintf("key 0 %d\r\n", pc::getch());
            else
                pc::cprintf("key %d\r\n", c);
        }
        pc::textattr(0x4F);
        pc::cprintf("demo done");
        pc::textattr(0x07);
        pc::cprintf("\r\n");
    });
    if (!rusageFile.empty()) writeRusage(rusageFile, start);
    return status;
}
