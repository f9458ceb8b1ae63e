// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/host_loop.h"

#include <algorithm>

#include "pc/machine.h"

namespace host {

void HostLoop::present(pc::Machine& machine) {
    shownPointer_ = pointerState(machine);
    pointerMoved_ = false;
    show(machine);
    if (onFrame_) onFrame_(machine);
}

void HostLoop::tone(unsigned hz) {
    // The program beeps only to refuse a key: a tone starting is the sign of one.
    if (hz != 0 && toneHz_ == 0) refusalHeard_ = true;
    toneHz_ = hz;
    sound(hz);
}

void HostLoop::wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) {
    bool delivered = false;
    bool shownForKeys = false;
    for (;;) {
        // The beep's own wait comes at once, before the program takes another key.
        if (refusalHeard_) typeAhead_.refusePaste(machine.keyboard());
        refusalHeard_ = false;
        takeInput(machine);
        if (deliverKeys(machine, why)) delivered = true;
        // A paste too long even for the queue is cut, with one bell however much is dropped.
        if (typeAhead_.takeOverflowBell()) ringBell(machine, kOverflowBellHz, kOverflowBellLength);
        // The program showed, hid or moved its pointer, or the mouse moved it.
        if (showsPointer() && !pointerMoved_ && pointerState(machine) != shownPointer_) {
            pointerMoved_ = true;
            pointerFrame_ = machine.frameNumber() + 1;
        }

        const pc::Duration now = machine.now();
        std::optional<pc::Duration> refreshAt = nextRefresh(machine);
        if (refreshAt && now >= *refreshAt) {
            refresh(machine);
            refreshAt = nextRefresh(machine);
        }
        // Keys typed: the machine looks at them before any more time passes.
        if (now >= deadline || (delivered && why != pc::WaitReason::Time)) return;
        if (why != pc::WaitReason::Time && clockStopsForKeys(machine)) {
            if (!shownForKeys && machine.screenChanged()) present(machine);
            shownForKeys = true;
        }
        sleepUntil(machine, refreshAt ? std::min(deadline, *refreshAt) : deadline, why);
    }
}

bool HostLoop::deliverKeys(pc::Machine& machine, pc::WaitReason why) {
    if (!onKeyWait_) return typeAhead_.deliver(machine.keyboard()) > 0;
    // The machine asks for a key only once the buffer is empty, so each key wait follows the
    // consumption of the key delivered at the one before.
    if (why == pc::WaitReason::Time) return false;
    if (!keyWaitSeen_) {
        onKeyWait_(machine);
        keyWaitSeen_ = true;
    }
    if (typeAhead_.deliver(machine.keyboard(), 1) == 0) return false;
    keyWaitSeen_ = false;
    return true;
}

std::optional<pc::Duration> HostLoop::nextRefresh(const pc::Machine& machine) {
    // A moved pointer is shown at the next retrace.
    if (pointerMoved_) return machine.frameStart(pointerFrame_);
    if (!showsBlink(machine) && !onFrame_) return std::nullopt;
    // A screen that only blinks is looked at again when the blink changes phase.
    if (blinkFrame_ < 0) blinkFrame_ = nextBlinkChange(machine.frameNumber());
    return machine.frameStart(blinkFrame_);
}

void HostLoop::refresh(pc::Machine& machine) {
    blinkFrame_ = nextBlinkChange(machine.frameNumber());
    if (pointerMoved_) {
        present(machine);
        return;
    }
    if (showsBlink(machine)) showBlink(machine);
    if (onFrame_ && screenBlinks(machine)) onFrame_(machine);
}

void HostLoop::showBlink(pc::Machine& machine) {
    const auto [first, end] = blinkingRows(machine);
    if (first >= end) return;  // nothing blinks
    Image* picture = shownPicture();
    if (!picture) {
        show(machine);  // the whole picture again
        return;
    }
    const int rows = machine.vga().rows;
    if (picture->pixels.empty() || machine.screenChanged() || rows <= 0) {
        present(machine);
        return;
    }
    const int cellHeight = picture->height / rows;
    const auto bandBegin =
        picture->pixels.begin() + static_cast<ptrdiff_t>(first) * cellHeight * picture->width;
    blinkBand_.assign(
        bandBegin, bandBegin + static_cast<ptrdiff_t>(end - first) * cellHeight * picture->width);
    const Pointer pointer = showsPointer() ? Pointer::Drawn : Pointer::Omitted;
    const auto [top, bottom] = renderRows(machine, *picture, first, end, pointer);
    if (top >= bottom || top != first * cellHeight) {
        *picture = Image();  // the screen's shape is not the picture's: all of it again
        present(machine);
        return;
    }
    showRows(top, bottom, blinkBand_.data());
}

HostLoop::PointerState HostLoop::pointerState(const pc::Machine& machine) {
    const pc::MouseDevice& mouse = machine.mouse();
    return {pointerCell(machine).has_value(), mouse.x, mouse.y};
}

}  // namespace host
