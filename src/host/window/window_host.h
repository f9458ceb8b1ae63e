// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine in a desktop window: the VGA's picture at the machine's retraces, keys and the
// mouse from the window's events, the speaker through SDL audio, waits spent blocked in SDL's
// event wait until the machine's next deadline.

#include <memory>
#include <optional>

#include "host/common/image.h"
#include "host/common/type_ahead.h"
#include "host/window/window_audio.h"
#include "host/window/window_options.h"
#include "host/window/window_view.h"
#include "pc/host.h"

namespace host {

class WindowHost final : public pc::Host {
  public:
    // Opens the window (SDL's video must be initialised); throws std::runtime_error when it
    // cannot. On a virtual clock (tests) waits take the events there are and move time on.
    WindowHost(const WindowOptions& options, pc::Clock& clock);

    void present(pc::Machine& machine) override;
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) override;
    bool moreInputPossible() const override { return true; }  // a person can always type
    void tone(unsigned hz) override;

    // The run is over: the window keeps the last screen, its title says so, until a key is
    // pressed or the window is closed.
    void awaitDismissal(pc::Machine& machine);

    // Handles one window event: keys into the type-ahead queue, the mouse into the driver.
    // Throws pc::Interrupted for Ctrl-C (SIGINT) and for closing the window (SIGHUP).
    void handle(const SDL_Event& event, pc::Machine& machine);

    WindowView& view() { return view_; }
    TypeAheadQueue& typeAhead() { return typeAhead_; }
    // The machine's screen as the window shows it: the frame with the mouse pointer on it.
    Image picture(pc::Machine& machine) const;

  private:
    void refreshBlink(pc::Machine& machine);
    static std::optional<std::pair<int, int>> pointerCell(pc::Machine& machine);
    template <typename Draw>
    static void withPointer(pc::Machine& machine, Draw draw);
    void moveMouse(pc::Machine& machine, int windowX, int windowY, uint32_t sdlButtons);
    void updateSystemCursor(pc::Machine& machine);
    pc::Duration nextRefresh(pc::Duration now) const;

    WindowOptions options_;
    pc::Clock& clock_;
    WindowView view_;
    std::unique_ptr<WindowAudio> audio_;  // none with --quiet
    TypeAheadQueue typeAhead_;
    Image shown_;  // the picture in the window now, the pointer drawn in
    struct PointerState {
        bool shown = false;
        uint16_t x = 0, y = 0;
        friend bool operator==(const PointerState&, const PointerState&) = default;
    };
    static PointerState pointerState(pc::Machine& machine);
    PointerState drawnPointer_;  // the program's pointer as the picture in the window has it
    bool pointerMoved_ = false;  // shown, hidden or moved since: show it at the next retrace
    bool overPicture_ = false;
};

}  // namespace host
