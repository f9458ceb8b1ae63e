// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/run_headless.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "host/common/frame_renderer.h"
#include "host/common/message.h"
#include "host/common/screen_text.h"
#include "host/headless/headless_host.h"
#include "host/screenshot/png_writer.h"
#include "host/screenshot/screenshot_strip.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

using pc::ExitStatus, pc::statusCode;

// Runs the program to its end, however it ends; returns the exit status.
int runToEnd(const std::function<void()>& program) {
    try {
        program();
        return statusCode(ExitStatus::Ended);
    } catch (const pc::InputExhausted& exhausted) {
        printMessage("the key script ran out while the program waits for a key");
        return exhausted.exitStatus();
    } catch (const pc::ProgramExit& exit) {
        return exit.exitStatus();
    } catch (const pc::RunStopped& stopped) {
        printMessage(stopped.what());
        return stopped.exitStatus();
    } catch (const std::exception& failure) {
        printMessage(std::string("the run failed: ") + failure.what());
        return statusCode(ExitStatus::Failed);
    } catch (...) {
        printMessage("the run failed");
        return statusCode(ExitStatus::Failed);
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
            printMessage("cannot write the screen dump to " + options.dumpScreenPath + ": " +
                         std::strerror(errno));
            return statusCode(ExitStatus::Refused);
        }
        dump = &dumpFile;
    }

    // Likewise the cells' file, the picture's file and the strip's directory.
    std::ofstream cellsFile;
    if (!options.dumpCellsPath.empty()) {
        cellsFile.open(options.dumpCellsPath, std::ios::binary | std::ios::trunc);
        if (!cellsFile) {
            printMessage("cannot write the screen's cells to " + options.dumpCellsPath + ": " +
                         std::strerror(errno));
            return statusCode(ExitStatus::Refused);
        }
    }
    if (!options.screenshotPath.empty()) {
        std::FILE* probe = std::fopen(options.screenshotPath.c_str(), "wb");
        if (!probe) {
            printMessage("cannot write the screenshot to " + options.screenshotPath + ": " +
                         std::strerror(errno));
            return statusCode(ExitStatus::Refused);
        }
        std::fclose(probe);
    }
    std::optional<ScreenshotStrip> strip;
    if (!options.screenshotsDir.empty()) {
        strip.emplace(options.screenshotsDir);
        std::string why;
        if (!strip->prepare(&why)) {
            printMessage("cannot keep screenshots in " + options.screenshotsDir + ": " + why);
            return statusCode(ExitStatus::Refused);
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
            printMessage(
                "writing the screen dump to " +
                (options.dumpScreenPath == "-" ? "standard output" : options.dumpScreenPath) +
                " failed");
            if (status == 0) status = statusCode(ExitStatus::Failed);
        }
    }

    if (cellsFile.is_open()) {
        cellsFile << screenCells(*machine);
        cellsFile.flush();
        if (!cellsFile) {
            printMessage("writing the screen's cells to " + options.dumpCellsPath + " failed");
            if (status == 0) status = statusCode(ExitStatus::Failed);
        }
    }

    if (!options.screenshotPath.empty()) {
        std::string why;
        if (!writePng(renderScreen(*machine), options.screenshotPath, &why)) {
            printMessage("writing the screenshot to " + options.screenshotPath + " failed: " + why);
            if (status == 0) status = statusCode(ExitStatus::Failed);
        }
    }
    if (strip) {
        strip->takeFinal(*machine);
        if (!strip->error().empty()) {
            printMessage("writing a screenshot failed: " + strip->error());
            if (status == 0) status = statusCode(ExitStatus::Failed);
        }
    }
    return status;
}

}  // namespace host
