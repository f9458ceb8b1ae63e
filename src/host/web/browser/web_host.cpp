// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/browser/web_host.h"

#include <algorithm>
#include <chrono>

#include "host/common/frame_renderer.h"
#include "host/web/browser/page_bridge.h"
#include "host/web/screen_reading.h"
#include "pc/machine.h"

namespace host {
namespace {

// How often a wait for a key on the virtual clock looks again, in case a wake-up was missed.
constexpr int kKeyHeartbeatMs = 250;

}  // namespace

void WebHost::show(pc::Machine& machine) {
    drawChangedRows(renderScreen(machine));
    mirrorText(machine);
}

void WebHost::drawChangedRows(const Image& frame) {
    if (frame.width != shown_.width || frame.height != shown_.height) {
        shown_ = frame;
        drawRows(0, frame.height);
        return;
    }
    const auto row = [](const Image& image, int y) {
        return image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width;
    };
    const auto same = [&](int y) {
        return std::equal(row(frame, y), row(frame, y + 1), row(shown_, y));
    };
    int top = 0, bottom = frame.height;
    while (top < bottom && same(top)) ++top;
    while (bottom > top && same(bottom - 1)) --bottom;
    if (top == bottom) return;
    std::copy(row(frame, top), row(frame, bottom),
              shown_.pixels.begin() + static_cast<ptrdiff_t>(top) * shown_.width);
    drawRows(top, bottom);
}

void WebHost::drawRows(int firstRow, int endRow) {
    const auto begin = shown_.pixels.begin() + static_cast<ptrdiff_t>(firstRow) * shown_.width;
    const auto end = shown_.pixels.begin() + static_cast<ptrdiff_t>(endRow) * shown_.width;
    rgba_.resize(static_cast<size_t>(end - begin) * 4);
    uint8_t* out = rgba_.data();
    for (auto p = begin; p != end; ++p) {
        *out++ = p->red;
        *out++ = p->green;
        *out++ = p->blue;
        *out++ = 255;
    }
    kvx_draw_rows(rgba_.data(), shown_.width, shown_.height, firstRow, endRow);
}

void WebHost::mirrorText(const pc::Machine& machine) {
    std::string text;
    for (const std::string& line : screenReading(machine)) text += line + "\n";
    if (text == text_) return;
    text_ = std::move(text);
    kvx_screen_text(text_.c_str());
}

void WebHost::sound(unsigned hz) {
    if (hz != 0) kvx_sound_coming();
    speaker_.tone(hz);
}

void WebHost::ringBell(pc::Machine&, unsigned hz, pc::Duration length) {
    kvx_sound_coming();
    speaker_.beep(hz, length);
}

void WebHost::takeInput(pc::Machine& machine) {
    if (heldModifiers_) {
        machine.keyboard().setFlags(*heldModifiers_);
        heldModifiers_.reset();
    }
}

void WebHost::sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) {
    if (paced_ && why != pc::WaitReason::Time) {
        kvx_wait_ms(kKeyHeartbeatMs);
        return;
    }
    // The browser's timers count whole milliseconds: the wait is rounded up, since a wait that
    // ended short of `until` would leave the machine polling the clock for the rest of it.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - machine.now()).count();
    if (ms > 0) kvx_wait_ms(static_cast<int>(ms));
    // The virtual clock is paced by the real one, and moves on once the wait is over.
    if (paced_) machine.clock().advanceTo(until);
}

void WebHost::holdModifiers(uint8_t biosFlags) {
    heldModifiers_ = biosFlags;
    kvx_wake();
}

bool WebHost::type(uint16_t key, Arrival arrival) {
    const bool kept = typeAhead().push(key, arrival);
    kvx_wake();
    return kept;
}

}  // namespace host
