// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine in a desktop window: the VGA's picture at the machine's retraces, keys and the
// mouse from the window's events, the speaker through SDL audio, waits spent blocked in SDL's
// event wait until the machine's next deadline.

#include <memory>
#include <optional>

#include "host/common/host_loop.h"
#include "host/common/image.h"
#include "host/window/window_audio.h"
#include "host/window/window_options.h"
#include "host/window/window_view.h"

namespace host {

class WindowHost final : public HostLoop {
  public:
    // Opens the window (SDL's video must be initialised); throws std::runtime_error when it
    // cannot. On a virtual clock (tests) waits take the events there are and move time on.
    WindowHost(const WindowOptions& options, pc::Clock& clock);

    bool moreInputPossible() const override { return true; }  // a person can always type

    // The run is over: the window keeps the last screen, its title says so, until a key is
    // pressed or the window is closed.
    void awaitDismissal(pc::Machine& machine);

    // Handles one window event: keys into the type-ahead queue, the mouse into the driver.
    // Throws pc::Interrupted for Ctrl-C (SIGINT) and for closing the window (SIGHUP).
    void handle(const SDL_Event& event, pc::Machine& machine);

    WindowView& view() { return view_; }

  private:
    void show(pc::Machine& machine) override;
    void sound(unsigned hz) override;
    void ringBell(pc::Machine& machine, unsigned hz, pc::Duration length) override;
    void takeInput(pc::Machine& machine) override;
    // Blocked in SDL's event wait until `until` or the next event; on the virtual clock the
    // clock moves there instead.
    void sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) override;
    bool showsBlink(const pc::Machine&) const override { return true; }
    Image* shownPicture() override { return &shown_; }
    void showRows(int top, int bottom, const Pixel*) override {
        view_.showRows(shown_, top, bottom);
    }
    bool showsPointer() const override { return true; }

    void moveMouse(pc::Machine& machine, int windowX, int windowY, uint32_t sdlButtons);
    void updateSystemCursor(pc::Machine& machine);

    WindowOptions options_;
    pc::Clock& clock_;
    WindowView view_;
    std::unique_ptr<WindowAudio> audio_;  // none with --quiet
    Image shown_;                         // the picture in the window now, the pointer drawn in
    bool overPicture_ = false;
};

}  // namespace host
