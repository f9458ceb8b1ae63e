// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine shown in a web page: frames drawn on the page's canvas at retrace starts (only the
// rows that changed), keys from the page's keyboard events through the type-ahead queue, waits
// spent back in the browser's event loop (Asyncify), so the page stays responsive and costs no
// CPU while idle. The screen's text is mirrored for screen readers as it changes, each change
// announced once, a refused key too.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/host_loop.h"
#include "host/common/image.h"
#include "host/web/page_speaker.h"

namespace host {

class WebHost final : public HostLoop {
  public:
    explicit WebHost(const pc::Clock& clock) : speaker_(clock), paced_(clock.isVirtual()) {}

    bool moreInputPossible() const override { return true; }

    // A key the page took, or one of a paste; false when the type-ahead queue is full and the
    // key is lost.
    bool type(uint16_t key, Arrival arrival = Arrival::Typed);
    // The modifiers held now, as BIOS keyboard flags; they reach the machine at its next wait.
    void holdModifiers(uint8_t biosFlags);
    PageSpeaker& speaker() { return speaker_; }

  private:
    void show(pc::Machine& machine) override;
    void sound(unsigned hz) override;
    void ringBell(pc::Machine&, unsigned hz, pc::Duration length) override;
    void takeInput(pc::Machine& machine) override;
    // Back in the browser's event loop until `until`; a key the page takes wakes it early.
    void sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) override;
    // On the virtual clock time moves only by the program's own waits: it stands still while
    // the program waits for a key, and the blink keeps the phase of the moment shown.
    bool clockStopsForKeys(const pc::Machine&) const override { return paced_; }
    bool showsBlink(const pc::Machine&) const override { return !paced_; }
    Image* shownPicture() override { return &shown_; }
    void showRows(int top, int bottom, const Pixel* before) override;

    // Puts the pixel rows of `frame` that differ from what the canvas shows on it (only the
    // columns that differ).
    void drawChangedRows(const Image& frame);
    // Puts the rectangle of rows [top, bottom), columns [left, right) of shown_ on the canvas.
    void drawRect(int top, int bottom, int left, int right);
    void mirrorText(const pc::Machine& machine);
    std::array<int, 4> cursorCell(const pc::Machine& machine) const;
    void showCursorCell(const pc::Machine& machine);
    // At a wait for a key: the one key the program took since the last such wait changed
    // nothing on the screen (a letter in a number field): it is said that it was not accepted.
    void noticeIgnoredKey(pc::Machine& machine);

    PageSpeaker speaker_;
    bool paced_;                            // on the virtual clock
    std::optional<uint8_t> heldModifiers_;  // not yet given to the machine
    Image shown_;                           // what the canvas shows
    std::vector<uint8_t> rgba_;             // a rectangle of it as the canvas's ImageData holds it
    std::vector<std::string> reading_;      // the screen's text as last mirrored
    std::array<int, 4> cursorCell_{-2};     // column, row, columns, rows as the page last knew
    unsigned soundingHz_ = 0;
    uint16_t lastKey_ = 0;  // the key typed or pasted last
    bool lastKeyPasted_ = false;
    // The screen as the program last waited for a key, and the keys delivered by then.
    std::optional<std::vector<std::string>> keyWaitReading_;
    std::array<int, 4> keyWaitCursor_{};
    size_t keyWaitDelivered_ = 0;
    bool refusalSaid_ = false;  // the program beeped since
};

}  // namespace host
