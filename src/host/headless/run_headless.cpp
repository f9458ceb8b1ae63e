// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless/run_headless.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "host/common/frame_renderer.h"
#include "host/common/message.h"
#include "host/common/screen_text.h"
#include "host/headless/application_file_guard.h"
#include "host/headless/headless_host.h"
#include "host/headless/text_output.h"
#include "host/recording/gif_recording.h"
#include "host/screenshot/png_writer.h"
#include "host/screenshot/screenshot_strip.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

using pc::ExitStatus, pc::statusCode;

// Runs the program to its end, however it ends; returns the exit status.
int runToEnd(const std::function<void()>& program) {
    // Each way out of the program ends as one exit status, so nothing thrown escapes to the caller
    // and the outputs can still be written. The handler for std::bad_alloc has to stand before the
    // one for std::exception, its base class, or running out of memory would count as an ordinary
    // failure.
    try {
        program();
        return statusCode(ExitStatus::Ended);
    } catch (const pc::InputExhausted& exhausted) {
        printMessage("the key script ran out while the program waits for a key");
        return exhausted.exitStatus();
    } catch (const pc::ProgramExit& exit) {
        // No message here: a program that ends itself this way is reported by its status alone.
        return exit.exitStatus();
    } catch (const pc::RunStopped& stopped) {
        printMessage(stopped.what());
        return stopped.exitStatus();
    } catch (const std::bad_alloc&) {
        printMessage("internal error: out of memory");
        return statusCode(ExitStatus::InternalError);
    } catch (const std::exception& failure) {
        printMessage(std::string("the run failed: ") + failure.what());
        return statusCode(ExitStatus::Failed);
    } catch (...) {
        // For thrown values that do not derive from std::exception and so carry no text to show.
        printMessage("the run failed");
        return statusCode(ExitStatus::Failed);
    }
}

// The one wording for both checks, before the run and after it.
std::string overApplicationFile(const char* what, const std::string& path) {
    return std::string("cannot write ") + what + " to " + path +
           ": it would replace the application file";
}

// The first output that would write over the application file, as a message; "" when none.
std::string outputOverApplicationFile(const HeadlessOptions& options) {
    // The pairs hold references to the strings in `options`, so no path is copied.
    const std::pair<const char*, const std::string&> outputs[] = {
        {"the screen dump", options.dumpScreenPath},
        {"the screen's cells", options.dumpCellsPath},
        {"the screenshot", options.screenshotPath},
        {"screenshots", options.screenshotsDir},
        {"the recording", options.recordPath}};
    for (const auto& [what, path] : outputs) {
        // An empty path is an output nobody asked for, and "-" is standard output; neither names a
        // file to compare.
        if (!path.empty() && path != "-" && reachesApplicationFile(path))
            return overApplicationFile(what, path);
    }
    return "";
}

// Runs the program on a fresh machine; the machine stays for the outputs. Out of memory
// making the machine is an internal error like one inside the run.
int runOnMachine(const pc::Profile& profile, pc::Clock& clock, HeadlessHost& host,
                 std::unique_ptr<pc::Machine>& machine, const std::function<void()>& program) {
    // The pointer is set only once the constructor has finished. After a failure here it is still
    // null, which is how runHeadless tells a run that never began from one that ended badly.
    try {
        // The machine holds its whole megabyte of memory: too big for the stack.
        machine = std::make_unique<pc::Machine>(profile, clock, &host);
    } catch (const std::bad_alloc&) {
        printMessage("internal error: out of memory");
        return statusCode(ExitStatus::InternalError);
    }
    // Called outside the try block above: runToEnd turns the program's exceptions into a status
    // itself, and the machine outlives them with its last screen.
    return runToEnd(program);
}

}  // namespace

// Works in four stages: refuse bad paths, make the outputs, run the program, then write what the
// machine shows at the end. A failure in the first two returns before the program is called.
int runHeadless(const pc::Profile& profile, const HeadlessOptions& options,
                const std::function<void()>& program) {
    // Must come before any output is opened, since opening a file for writing empties it.
    if (const std::string why = outputOverApplicationFile(options); !why.empty()) {
        printMessage(why);
        return statusCode(ExitStatus::Refused);
    }
    // The outputs are made before the run so that a path that cannot be written is refused
    // before the program starts, not found out after it.
    TextOutput dump, cells;
    std::string why;
    // An empty path succeeds too but leaves the output not open, which is what isOpen() tells
    // apart after the run.
    if (!dump.open(options.dumpScreenPath, &why)) {
        printMessage("cannot write the screen dump to " + options.dumpScreenPath + ": " + why);
        return statusCode(ExitStatus::Refused);
    }
    if (!cells.open(options.dumpCellsPath, &why)) {
        printMessage("cannot write the screen's cells to " + options.dumpCellsPath + ": " + why);
        return statusCode(ExitStatus::Refused);
    }
    if (!options.screenshotPath.empty()) {
        // Only tests that the path can be written, and leaves an empty file there. The picture
        // itself is written by path after the run, so the handle is not kept.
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
        if (!strip->prepare(&why)) {
            printMessage("cannot keep screenshots in " + options.screenshotsDir + ": " + why);
            return statusCode(ExitStatus::Refused);
        }
    }

    std::optional<GifRecording> recording;
    if (!options.recordPath.empty()) {
        recording.emplace();
        if (!recording->open(options.recordPath, &why)) {
            printMessage("cannot write the recording to " + options.recordPath + ": " + why);
            return statusCode(ExitStatus::Refused);
        }
    }

    // The host is declared after `strip` and `recording`, because the callbacks below hold
    // references to both; being destroyed in reverse order, the host goes first. The machine,
    // which is given the host's address, is declared later still and goes before it.
    HeadlessHost host(options.keys, options.machineTimeLimit);
    if (strip) host.watchKeyWaits([&strip](pc::Machine& m) { strip->take(m); });
    if (recording) host.recordFrames([&recording](pc::Machine& m) { recording->take(m); });
    pc::VirtualClock clock;
    std::unique_ptr<pc::Machine> machine;
    int status = runOnMachine(profile, clock, host, machine, program);
    // Without a machine there is no screen to write, so the empty files made above are removed
    // again and the status from runOnMachine stands.
    if (!machine) {
        dump.discard();
        cells.discard();
        if (!options.screenshotPath.empty()) removePlainFile(options.screenshotPath);
        if (recording) recording->discard();
        return status;
    }

    // Each output is checked again: the application file's name is known only now.
    const auto failed = [&status](const std::string& message) {
        // The message is printed each time, but the status changes only from 0. A run that stopped
        // at the time limit with 4 still returns 4 when its dump fails, while a run that ended
        // with 0 returns Failed.
        printMessage(message);
        if (status == 0) status = statusCode(ExitStatus::Failed);
    };
    // True means the output must be skipped, and that this has already been reported.
    const auto overFile = [&](const char* what, const std::string& path) {
        if (path == "-" || !reachesApplicationFile(path)) return false;
        failed(overApplicationFile(what, path));
        return true;
    };
    // The order of the conditions matters: an output that is not open is passed over, one over the
    // application file is reported by overFile and never written, and only a write that was tried
    // and failed gives the second message.
    if (dump.isOpen() && !overFile("the screen dump", options.dumpScreenPath) &&
        !dump.write(screenText(*machine)))
        failed("writing the screen dump to " + dump.shownPath() + " failed");
    if (cells.isOpen() && !overFile("the screen's cells", options.dumpCellsPath) &&
        !cells.write(screenCells(*machine)))
        failed("writing the screen's cells to " + cells.shownPath() + " failed");
    if (!options.screenshotPath.empty() && !overFile("the screenshot", options.screenshotPath) &&
        !writePng(renderScreen(*machine), options.screenshotPath, &why))
        failed("writing the screenshot to " + options.screenshotPath + " failed: " + why);
    // The recording needs an ending either way: discarded when its path now reaches the
    // application file, else finished with the machine's last screen.
    if (recording) {
        if (overFile("the recording", options.recordPath))
            recording->discard();
        else if (!recording->finish(*machine))
            failed("writing the recording to " + options.recordPath +
                   " failed: " + recording->error());
    }
    if (strip) {
        // The last screen is taken before error() is read, so that a failure to write this picture
        // is reported as well.
        strip->takeFinal(*machine);
        if (!strip->error().empty()) failed("writing a screenshot failed: " + strip->error());
    }
    return status;
}

}  // namespace host
