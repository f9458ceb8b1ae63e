#include "host/web/browser/web_host.h"

#include "host/common/frame_renderer.h"
#include "host/web/browser/page_bridge.h"
#include "pc/machine.h"

namespace host {

void WebHost::present(pc::Machine& machine) {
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

void WebHost::wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason) {
    for (;;) {
        if (keys_.takeOverflowBell()) kvx_bell();
        if (keys_.deliver(machine.keyboard()) > 0) return;
        const pc::Duration left = deadline - machine.now();
        // Under a millisecond the browser's timers cannot wait: the machine polls on instead.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (ms <= 0) return;
        // Back to the browser's event loop; a key the page takes wakes the wait early.
        kvx_wait_ms(static_cast<int>(ms));
    }
}

void WebHost::tone(unsigned hz) {
    kvx_tone(static_cast<int>(hz));
}

bool WebHost::type(uint16_t key) {
    const bool kept = keys_.push(key);
    kvx_wake();
    return kept;
}

}  // namespace host
