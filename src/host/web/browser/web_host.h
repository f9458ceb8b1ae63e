// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine shown in a web page: frames drawn on the page's canvas at retrace starts (only the
// rows that changed), keys from the page's keyboard events through the type-ahead queue, waits
// spent back in the browser's event loop (Asyncify), so the page stays responsive and costs no
// CPU while idle. The screen's text is mirrored for screen readers as it changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/image.h"
#include "host/common/type_ahead.h"
#include "host/web/page_speaker.h"
#include "pc/host.h"

namespace host {

class WebHost final : public pc::Host {
  public:
    // `keys` may already hold keys typed while the page was loading.
    WebHost(const pc::Clock& clock, TypeAheadQueue& keys) : keys_(keys), speaker_(clock) {}

    void present(pc::Machine& machine) override;
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) override;
    bool moreInputPossible() const override { return true; }
    void tone(unsigned hz) override;

    // A key the page took; false when the type-ahead queue is full and the key is lost.
    bool type(uint16_t key);
    // The modifiers held now, as BIOS keyboard flags; they reach the machine at its next wait.
    void holdModifiers(uint8_t biosFlags);
    PageSpeaker& speaker() { return speaker_; }

  private:
    // Only the rows that blink are drawn again when nothing else changed.
    void refreshBlink(pc::Machine& machine);
    // Puts the pixel rows of shown_ that differ from what the canvas holds on it.
    void drawChangedRows(const Image& frame);
    void drawRows(int firstRow, int endRow);
    void mirrorText(const pc::Machine& machine);

    TypeAheadQueue& keys_;
    PageSpeaker speaker_;
    std::optional<uint8_t> heldModifiers_;  // not yet given to the machine
    int64_t blinkFrame_ = -1;               // the frame the blink next changes phase in
    Image shown_;                           // what the canvas shows
    std::vector<uint8_t> rgba_;             // rows of it as the canvas's ImageData holds them
    std::string text_;                      // the screen's text as last mirrored
};

}  // namespace host
