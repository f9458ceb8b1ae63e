// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/run_window.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/common/message.h"
#include "host/window/display_connection.h"
#include "host/window/picture_fit.h"
#include "host/window/window_host.h"
#include "pc/exit_status.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

constexpr int kNoWindow = pc::statusCode(pc::ExitStatus::Refused);

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The options with the scale the window opens at: by default the largest whose picture fits
// the desktop's work area (on X11 SDL reads the window manager's _NET_WORKAREA; with no window
// manager it is the whole screen); a larger scale asked for becomes that one, as the person is
// told.
WindowOptions onThisDesktop(WindowOptions options) {
    SDL_Rect workArea;
    if (SDL_GetDisplayUsableBounds(0, &workArea) != 0) {
        if (options.scale == 0) options.scale = 1;
        return options;
    }
    const int largest = largestFittingScale({workArea.w, workArea.h}, options.aspect);
    if (options.scale > largest) {
        const Size fits = pictureSize(largest, options.aspect);
        printMessage("--scale " + std::to_string(options.scale) +
                     " is larger than the desktop's work area (" +
                     sizeText(workArea.w, workArea.h) + "): the window opens at scale " +
                     std::to_string(largest) + " (" + sizeText(fits.width, fits.height) +
                     "), the largest that fits");
    }
    if (options.scale == 0 || options.scale > largest) options.scale = largest;
    return options;
}

}  // namespace

int runInWindow(const pc::Profile& profile, const WindowOptions& options,
                const std::function<void()>& program) {
    DisplayConnection display;
    if (!display.ok()) {
        printMessage(display.failure());
        return kNoWindow;
    }
    endWhenTheDisplayGoesAway();
    pc::RealClock clock;
    std::optional<WindowHost> host;
    try {
        host.emplace(onThisDesktop(options), clock);
    } catch (const std::runtime_error& failure) {
        printMessage(failure.what());
        return kNoWindow;
    }
    endWhenTheWindowGoesAway();
    // The machine holds its whole megabyte of memory: too big for the stack.
    auto machine = std::make_unique<pc::Machine>(profile, clock, &*host);
    int status = pc::statusCode(pc::ExitStatus::Ended);
    try {
        program();
    } catch (const pc::Interrupted& interrupted) {
        // Ctrl-C or the window closed: no more to show.
        if (interrupted.exitStatus() == pc::statusCode(pc::ExitStatus::Hangup))
            printMessage("the window was closed");
        return interrupted.exitStatus();
    } catch (const pc::RunStopped& stopped) {
        status = stopped.exitStatus();
    }
    host->awaitDismissal(*machine);
    return status;
}

}  // namespace host
