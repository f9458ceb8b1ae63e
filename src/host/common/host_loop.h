// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What every host does while the machine waits, written once. The machine hands its waits to
// the host (pc::Host::wait); this loop decides when the typed-ahead keys go into the PC, when
// the picture is shown again for the blink or the mouse pointer, and when the bell rings for a
// paste cut short. A host gives only its own ways to take input, to sleep and to show and
// sound. docs/timing.md tells the whole story of time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/common/frame_renderer.h"
#include "host/common/type_ahead.h"
#include "pc/host.h"

namespace host {

// The bell for keys the type-ahead queue had no room for: the BIOS's beep for a full keyboard
// buffer (the timer's divisor 1331), an eighth of a second.
constexpr unsigned kOverflowBellHz = 896;
constexpr pc::Duration kOverflowBellLength = std::chrono::milliseconds(125);

class HostLoop : public pc::Host {
  public:
    // Shows the machine's screen (show()), noting which pointer the picture has.
    void present(pc::Machine& machine) final;
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) final;
    // Sounds the tone (sound()). A tone that starts while the program takes a paste refuses
    // the rest of the paste (TypeAheadQueue::refusePaste), at the beep's own wait.
    void tone(unsigned hz) final;

    TypeAheadQueue& typeAhead() { return typeAhead_; }
    const TypeAheadQueue& typeAhead() const { return typeAhead_; }

    // As someone who looks at the screen before each key: from now on the keys go in one at a
    // time, each only when the program waits for a key, and `onKeyWait` sees the screen first,
    // once a wait (repeated polls of an empty buffer are one wait).
    void watchKeyWaits(std::function<void(pc::Machine&)> onKeyWait) {
        onKeyWait_ = std::move(onKeyWait);
    }

    // Every picture the screen shows goes to `onFrame` too, each phase of the blink included,
    // as a recording of the run sees them.
    void recordFrames(std::function<void(pc::Machine&)> onFrame) { onFrame_ = std::move(onFrame); }

  protected:
    explicit HostLoop(size_t typeAheadCapacity = TypeAheadQueue::kDefaultCapacity)
        : typeAhead_(typeAheadCapacity) {}

    // ---- What each host gives -------------------------------------------------------------
    // Takes the input that has come (events, bytes, signals) into the type-ahead queue without
    // waiting for any. May end the run (pc::RunStopped).
    virtual void takeInput(pc::Machine&) {}
    // Sleeps until the machine's clock reaches `until` or input may have come; a host on the
    // virtual clock moves the clock itself. Returning early is always allowed.
    virtual void sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) = 0;
    // Shows the machine's screen as it is now.
    virtual void show(pc::Machine&) {}
    // The speaker sounds `hz` from now on (0: silence).
    virtual void sound(unsigned) {}
    // A short bell over whatever sounds, which then sounds on.
    virtual void ringBell(pc::Machine&, unsigned /*hz*/, pc::Duration /*length*/) {}

    // A host whose picture shows the blink (not one whose terminal blinks by itself) is shown
    // it at each change of phase: the whole picture, or, for a host that keeps the picture it
    // shows (shownPicture), only the rows that blink, drawn into it again and shown (showRows).
    virtual bool showsBlink(const pc::Machine&) const { return false; }
    virtual Image* shownPicture() { return nullptr; }
    // Rows [top, bottom) of the picture changed; `before` holds them as they were shown.
    virtual void showRows(int /*top*/, int /*bottom*/, const Pixel* /*before*/) {}
    // A host with a pointing device shows the mouse pointer: the picture is shown again at the
    // next retrace once the pointer was shown, hidden or moved.
    virtual bool showsPointer() const { return false; }
    // On a virtual clock that a person drives (the page's repeatable mode), time stands still
    // while the program waits for a key, so the next retrace never comes: a changed screen is
    // shown when the wait begins.
    virtual bool clockStopsForKeys(const pc::Machine&) const { return false; }

  private:
    struct PointerState {
        bool shown = false;
        uint16_t x = 0, y = 0;
        friend bool operator==(const PointerState&, const PointerState&) = default;
    };
    static PointerState pointerState(const pc::Machine& machine);

    // Moves keys into the PC as the policy says; true when any went in.
    bool deliverKeys(pc::Machine& machine, pc::WaitReason why);
    // When the picture is next shown again without a change of the screen (a blink, the
    // pointer); nullopt when never.
    std::optional<pc::Duration> nextRefresh(const pc::Machine& machine);
    void refresh(pc::Machine& machine);
    void showBlink(pc::Machine& machine);

    std::vector<Pixel> blinkBand_;  // the blinking rows as shown before the blink
    TypeAheadQueue typeAhead_;
    unsigned toneHz_ = 0;
    bool refusalHeard_ = false;  // a tone started since the last wait
    std::function<void(pc::Machine&)> onKeyWait_;
    std::function<void(pc::Machine&)> onFrame_;
    bool keyWaitSeen_ = false;   // onKeyWait_ saw the current wait; a key delivered ends it
    int64_t blinkFrame_ = -1;    // the frame the blink next changes phase in; -1 not yet known
    PointerState shownPointer_;  // the pointer as the picture shown has it
    bool pointerMoved_ = false;  // shown, hidden or moved since: show it at the next retrace,
    int64_t pointerFrame_ = 0;   // which begins this frame
};

}  // namespace host
