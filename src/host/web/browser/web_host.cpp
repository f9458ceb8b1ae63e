// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/browser/web_host.h"

#include <algorithm>
#include <chrono>

#include "host/common/frame_renderer.h"
#include "host/web/browser/page_bridge.h"
#include "host/web/screen_news.h"
#include "host/web/screen_reading.h"
#include "pc/machine.h"

namespace host {
namespace {

// How often a wait for a key on the virtual clock looks again, in case a wake-up was missed.
constexpr int kKeyHeartbeatMs = 250;

// The smallest rectangle, rows [top, bottom) and columns [left, right), in which two bands of
// `rows` pixel rows of `width` differ; empty (top == bottom) when they are the same.
struct Rect {
    int top = 0, bottom = 0, left = 0, right = 0;
};
Rect changedRect(const Pixel* a, const Pixel* b, int width, int rows) {
    const auto row = [&](const Pixel* band, int y) {
        return band + static_cast<ptrdiff_t>(y) * width;
    };
    const auto same = [&](int y) { return std::equal(row(a, y), row(a, y + 1), row(b, y)); };
    Rect rect{0, rows, width, 0};
    while (rect.top < rect.bottom && same(rect.top)) ++rect.top;
    while (rect.bottom > rect.top && same(rect.bottom - 1)) --rect.bottom;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const Pixel* rowA = row(a, y);
        const Pixel* rowB = row(b, y);
        for (int x = 0; x < rect.left; ++x) {
            if (rowA[x] != rowB[x]) {
                rect.left = x;
                break;
            }
        }
        for (int x = width - 1; x >= std::max(rect.right, rect.left); --x) {
            if (rowA[x] != rowB[x]) {
                rect.right = x + 1;
                break;
            }
        }
    }
    if (rect.top == rect.bottom) rect.left = rect.right = 0;
    return rect;
}

}  // namespace

void WebHost::show(pc::Machine& machine) {
    drawChangedRows(renderScreen(machine));
    showCursorCell(machine);  // first: the page tells a field's edit by its cursor staying
    mirrorText(machine);
}

void WebHost::showRows(int top, int bottom, const Pixel* before) {
    // Only the pixels that change (the cursor's lines) go on the canvas.
    const Rect changed = changedRect(before, &shown_.at(0, top), shown_.width, bottom - top);
    if (changed.top < changed.bottom)
        drawRect(top + changed.top, top + changed.bottom, changed.left, changed.right);
}

void WebHost::drawChangedRows(const Image& frame) {
    if (frame.width != shown_.width || frame.height != shown_.height) {
        shown_ = frame;
        drawRect(0, frame.height, 0, frame.width);
        return;
    }
    const Rect changed =
        changedRect(frame.pixels.data(), shown_.pixels.data(), frame.width, frame.height);
    if (changed.top == changed.bottom) return;
    const auto row = [](auto& image, int y) {
        return image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width;
    };
    std::copy(row(frame, changed.top), row(frame, changed.bottom), row(shown_, changed.top));
    drawRect(changed.top, changed.bottom, changed.left, changed.right);
}

void WebHost::drawRect(int top, int bottom, int left, int right) {
    rgba_.resize(static_cast<size_t>(bottom - top) * (right - left) * 4);
    uint8_t* out = rgba_.data();
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Pixel p = shown_.at(x, y);
            *out++ = p.red;
            *out++ = p.green;
            *out++ = p.blue;
            *out++ = 255;
        }
    }
    kvx_draw_rect(rgba_.data(), left, top, right - left, bottom - top, shown_.width, shown_.height);
}

void WebHost::mirrorText(const pc::Machine& machine) {
    std::vector<std::string> reading = screenReading(machine);
    if (reading == reading_) return;
    std::string text;
    for (const std::string& line : reading) text += line + "\n";
    const std::string news = screenNews(reading_, reading);
    reading_ = std::move(reading);
    kvx_screen_text(text.c_str(), news.c_str());
}

std::array<int, 4> WebHost::cursorCell(const pc::Machine& machine) const {
    const pc::Vga& vga = machine.vga();
    const bool shown = vga.cursorVisible();
    return {shown ? vga.cursorColumn : -1, shown ? vga.cursorRow : -1, vga.columns, vga.rows};
}

// Where the page shows text an input method is composing: over the cursor's cell.
void WebHost::showCursorCell(const pc::Machine& machine) {
    const std::array<int, 4> cell = cursorCell(machine);
    if (cell == cursorCell_) return;
    cursorCell_ = cell;
    kvx_cursor_cell(cell[0], cell[1], cell[2], cell[3]);
}

void WebHost::sound(unsigned hz) {
    if (hz != 0) kvx_sound_coming();
    // The program beeps only to refuse a key.
    if (hz != 0 && soundingHz_ == 0 && lastKey_ != 0) {
        kvx_screen_news(refusalNews(lastKey_, lastKeyPasted_).c_str());
        refusalSaid_ = true;
    }
    soundingHz_ = hz;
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

void WebHost::noticeIgnoredKey(pc::Machine& machine) {
    const size_t delivered = typeAhead().delivered();
    if (keyWaitReading_ && delivered == keyWaitDelivered_) return;       // the same wait
    if (!typeAhead().empty() || machine.keyboard().count() > 0) return;  // more keys to come
    std::vector<std::string> reading = screenReading(machine);
    const std::array<int, 4> cursor = cursorCell(machine);
    if (keyWaitReading_ && delivered == keyWaitDelivered_ + 1 && !refusalSaid_ &&
        reading == *keyWaitReading_ && cursor == keyWaitCursor_ && lastKey_ != 0) {
        kvx_screen_news(refusalNews(lastKey_, lastKeyPasted_).c_str());
    }
    keyWaitReading_ = std::move(reading);
    keyWaitCursor_ = cursor;
    keyWaitDelivered_ = delivered;
    refusalSaid_ = false;
}

void WebHost::sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason why) {
    if (why != pc::WaitReason::Time) noticeIgnoredKey(machine);
    if (paced_ && why != pc::WaitReason::Time) {
        kvx_wait_ms(kKeyHeartbeatMs);
        return;
    }
    // While the program only polls for a key over a still screen (a field waiting, its loop
    // reading the tick count), its polls are gathered at the blink's changes of phase, at most
    // eight frames on: one wake-up for both, so that waiting costs the page little more than
    // the blink. A key ends the wait at once all the same, and the tick count is the clock's.
    if (why == pc::WaitReason::KeyPoll && !machine.screenChanged())
        until = std::max(until, nextBlinkChange(machine.frameNumber()) * pc::kFramePeriod);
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
    lastKey_ = key;
    lastKeyPasted_ = arrival == Arrival::Pasted;
    kvx_wake();
    return kept;
}

}  // namespace host
