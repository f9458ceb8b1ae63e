#include "host/headless/run_headless.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "host/common/screen_text.h"
#include "host/headless/headless_host.h"
#include "host/screenshot/png_writer.h"
#include "host/screenshot/screenshot_strip.h"
#include "host/screenshot/vga_renderer.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

constexpr int kInternalFailure = 1;

// Runs the program to its end, however it ends; returns the exit status.
int runToEnd(const std::function<void()>& program) {
    try {
        program();
        return 0;
    } catch (const pc::InputExhausted&) {
        std::fputs("kvxapp: the key script ran out while the program waits for a key\n", stderr);
        return 3;
    } catch (const pc::ProgramExit& exit) {
        return exit.exitStatus();
    } catch (const pc::RunStopped& stopped) {
        std::fprintf(stderr, "kvxapp: %s\n", stopped.what());
        return stopped.exitStatus();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kvxapp: the run failed: %s\n", failure.what());
        return kInternalFailure;
    } catch (...) {
        std::fputs("kvxapp: the run failed\n", stderr);
        return kInternalFailure;
    }
}

}  // namespace

int runHeadless(const pc::Profile& profile, const HeadlessOptions& options,
                const std::function<void()>& program) {
    // The dump file is opened before the run so that a path that cannot be written is refused
    // before the program starts, not found out after it.
    std::ofstream dumpFile;
    std::ostream* dump = nullptr;
    if (options.dumpScreenPath == "-") {
        dump = &std::cout;
    } else if (!options.dumpScreenPath.empty()) {
        dumpFile.open(options.dumpScreenPath, std::ios::binary | std::ios::trunc);
        if (!dumpFile) {
            std::fprintf(stderr, "kvxapp: cannot write the screen dump to %s: %s\n",
                         options.dumpScreenPath.c_str(), std::strerror(errno));
            return 2;
        }
        dump = &dumpFile;
    }

    // Likewise the cells' file, the picture's file and the strip's directory.
    std::ofstream cellsFile;
    if (!options.dumpCellsPath.empty()) {
        cellsFile.open(options.dumpCellsPath, std::ios::binary | std::ios::trunc);
        if (!cellsFile) {
            std::fprintf(stderr, "kvxapp: cannot write the screen's cells to %s: %s\n",
                         options.dumpCellsPath.c_str(), std::strerror(errno));
            return 2;
        }
    }
    if (!options.screenshotPath.empty()) {
        std::FILE* probe = std::fopen(options.screenshotPath.c_str(), "wb");
        if (!probe) {
            std::fprintf(stderr, "kvxapp: cannot write the screenshot to %s: %s\n",
                         options.screenshotPath.c_str(), std::strerror(errno));
            return 2;
        }
        std::fclose(probe);
    }
    std::optional<ScreenshotStrip> strip;
    if (!options.screenshotsDir.empty()) {
        strip.emplace(options.screenshotsDir);
        std::string why;
        if (!strip->prepare(&why)) {
            std::fprintf(stderr, "kvxapp: cannot keep screenshots in %s: %s\n",
                         options.screenshotsDir.c_str(), why.c_str());
            return 2;
        }
    }

    pc::VirtualClock clock;
    HeadlessHost host(options.keys, options.machineTimeLimit);
    if (strip) host.watchKeyWaits([&strip](pc::Machine& m) { strip->take(m); });
    // The machine holds its whole megabyte of memory: too big for the stack.
    auto machine = std::make_unique<pc::Machine>(profile, clock, &host);
    int status = runToEnd(program);

    if (dump) {
        *dump << screenText(*machine);
        dump->flush();
        if (!*dump) {
            std::fprintf(
                stderr, "kvxapp: writing the screen dump to %s failed\n",
                options.dumpScreenPath == "-" ? "standard output" : options.dumpScreenPath.c_str());
            if (status == 0) status = kInternalFailure;
        }
    }

    if (cellsFile.is_open()) {
        cellsFile << screenCells(*machine);
        cellsFile.flush();
        if (!cellsFile) {
            std::fprintf(stderr, "kvxapp: writing the screen's cells to %s failed\n",
                         options.dumpCellsPath.c_str());
            if (status == 0) status = kInternalFailure;
        }
    }

    if (!options.screenshotPath.empty()) {
        std::string why;
        if (!writePng(renderScreen(*machine), options.screenshotPath, &why)) {
            std::fprintf(stderr, "kvxapp: writing the screenshot to %s failed: %s\n",
                         options.screenshotPath.c_str(), why.c_str());
            if (status == 0) status = kInternalFailure;
        }
    }
    if (strip) {
        strip->takeFinal(*machine);
        if (!strip->error().empty()) {
            std::fprintf(stderr, "kvxapp: writing a screenshot failed: %s\n",
                         strip->error().c_str());
            if (status == 0) status = kInternalFailure;
        }
    }
    return status;
}

}  // namespace host
