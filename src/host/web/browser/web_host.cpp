// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/browser/web_host.h"

#include <algorithm>

#include "host/common/frame_renderer.h"
#include "host/web/browser/page_bridge.h"
#include "pc/machine.h"

namespace host {
namespace {

// How often a wait for a key on the virtual clock looks again, in case a wake-up was missed.
constexpr int kKeyHeartbeatMs = 250;

}  // namespace

void WebHost::show(pc::Machine& machine) {
    const Image frame = renderScreen(machine);
    rgba_.resize(frame.pixels.size() * 4);
    uint8_t* out = rgba_.data();
    for (const Pixel& p : frame.pixels) {
        *out++ = p.red;
        *out++ = p.green;
        *out++ = p.blue;
        *out++ = 255;
    }
    kvx_draw_frame(rgba_.data(), frame.width, frame.height);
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
    // Under a millisecond the browser's timers cannot wait: the machine polls on instead.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - machine.now()).count();
    if (ms > 0) kvx_wait_ms(static_cast<int>(ms));
    // The virtual clock is paced by the real one, and moves on once the wait is over.
    if (paced_) machine.clock().advanceTo(until);
}

void WebHost::holdModifiers(uint8_t biosFlags) {
    heldModifiers_ = biosFlags;
    kvx_wake();
}

bool WebHost::type(uint16_t key) {
    const bool kept = typeAhead().push(key);
    kvx_wake();
    return kept;
}

}  // namespace host
