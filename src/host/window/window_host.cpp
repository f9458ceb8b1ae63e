// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/window_host.h"

#include <algorithm>
#include <csignal>

#include "host/common/frame_renderer.h"
#include "host/common/text_keys.h"
#include "host/window/window_keys.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"

namespace host {
namespace {

constexpr unsigned kBellHz = 896;
constexpr pc::Duration kBellLength = std::chrono::milliseconds(125);

// The mouse driver's default text pointer: the cell's character kept, its colours inverted
// (screen mask 77FFh, cursor mask 7700h).
uint8_t pointerAttribute(uint8_t attribute) {
    return static_cast<uint8_t>((attribute & 0x77) ^ 0x77);
}

bool pointerShown(const pc::MouseDevice& mouse) {
    return mouse.installed && mouse.pointerLevel >= 0;
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, pc::Clock& clock)
    : options_(options), clock_(clock), view_(options) {
    if (!options.quiet) audio_ = std::make_unique<WindowAudio>(clock);
    SDL_StartTextInput();
}

// Where the program's pointer is drawn: shown, outside the exclusion area, on the screen.
std::optional<std::pair<int, int>> WindowHost::pointerCell(pc::Machine& machine) {
    const pc::MouseDevice& mouse = machine.mouse();
    const pc::Vga& vga = machine.vga();
    const int column = mouse.x / 8, row = mouse.y / 8;
    const bool excluded = mouse.exclusionActive && mouse.x >= mouse.exclusionLeft &&
                          mouse.x <= mouse.exclusionRight && mouse.y >= mouse.exclusionTop &&
                          mouse.y <= mouse.exclusionBottom;
    if (!pointerShown(mouse) || excluded || column >= vga.columns || row >= vga.rows)
        return std::nullopt;
    return std::pair{column, row};
}

// The pointer is drawn as the driver draws it, into the cell, and taken out again at once:
// the program never sees it in text memory.
template <typename Draw>
void WindowHost::withPointer(pc::Machine& machine, Draw draw) {
    const auto cell = pointerCell(machine);
    if (!cell) {
        draw();
        return;
    }
    const pc::Vga& vga = machine.vga();
    const uint32_t address =
        (static_cast<uint32_t>(vga.textSegment()) << 4) +
        static_cast<uint32_t>((cell->second * vga.columns + cell->first) * 2 + 1);
    pc::Memory& memory = machine.memory();
    const uint8_t attribute = memory.read8(address);
    memory.write8(address, pointerAttribute(attribute));
    draw();
    memory.write8(address, attribute);
}

Image WindowHost::picture(pc::Machine& machine) const {
    Image image;
    withPointer(machine, [&] { image = renderScreen(machine); });
    return image;
}

WindowHost::PointerState WindowHost::pointerState(pc::Machine& machine) {
    const auto cell = pointerCell(machine);
    const pc::MouseDevice& mouse = machine.mouse();
    return {cell.has_value(), mouse.x, mouse.y};
}

void WindowHost::present(pc::Machine& machine) {
    shown_ = picture(machine);
    view_.show(shown_);
    drawnPointer_ = pointerState(machine);
    pointerMoved_ = false;
    updateSystemCursor(machine);
}

// Nothing changed since the picture shown but the blink's phase: only the rows that blink are
// drawn again (a cursor is one row of 25).
void WindowHost::refreshBlink(pc::Machine& machine) {
    // Plain names, not a structured binding: the lambda below captures them.
    const std::pair<int, int> rows = blinkingRows(machine);
    const int first = rows.first, end = rows.second;
    if (first >= end) return;
    if (machine.screenChanged() || pointerMoved_ || shown_.pixels.empty()) {
        present(machine);
        return;
    }
    std::pair<int, int> band{0, 0};
    withPointer(machine, [&] {
        band =
            renderRows(machine.vga(), machine.memory(), machine.frameNumber(), shown_, first, end);
    });
    if (band.first >= band.second) {
        present(machine);  // the screen's shape is not the picture's
        return;
    }
    view_.showRows(shown_, band.first, band.second);
}

void WindowHost::tone(unsigned hz) {
    if (audio_) audio_->setTone(clock_.now(), hz);
}

void WindowHost::moveMouse(pc::Machine& machine, int windowX, int windowY, uint32_t sdlButtons) {
    pc::MouseDevice& mouse = machine.mouse();
    uint16_t buttons = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) buttons |= 1;
    if (sdlButtons & SDL_BUTTON_RMASK) buttons |= 2;
    if (sdlButtons & SDL_BUTTON_MMASK) buttons |= 4;
    mouse.buttons = buttons;
    const auto point = view_.framePoint(windowX, windowY);
    overPicture_ = point.has_value();
    updateSystemCursor(machine);
    if (!point) return;
    // The driver reports text positions in units of 8 per column and per row.
    const pc::Vga& vga = machine.vga();
    const int cellHeight = std::max(1, kFrameHeight / std::max(1, vga.rows));
    const int columns = std::max(1, vga.columns);
    const int column = point->first * columns / kFrameWidth, row = point->second / cellHeight;
    const auto x = std::clamp(static_cast<uint16_t>(column * 8), mouse.xMin, mouse.xMax);
    const auto y = std::clamp(static_cast<uint16_t>(row * 8), mouse.yMin, mouse.yMax);
    mouse.x = x;
    mouse.y = y;
}

// Over the picture, the program's own pointer stands for the mouse while it shows one.
void WindowHost::updateSystemCursor(pc::Machine& machine) {
    const bool hide = overPicture_ && pointerShown(machine.mouse());
    if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) == hide)
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

void WindowHost::handle(const SDL_Event& event, pc::Machine& machine) {
    switch (event.type) {
        case SDL_QUIT:
            throw pc::Interrupted(SIGHUP);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& key = event.key.keysym;
            machine.keyboard().setFlags(biosKeyboardFlags(key.mod));
            if (event.type == SDL_KEYUP) break;
            const WindowKey pressed = keyPressed(key.sym, key.mod);
            switch (pressed.action) {
                case WindowKey::Action::Interrupt:
                    throw pc::Interrupted(SIGINT);
                case WindowKey::Action::ToggleFullscreen:
                    view_.toggleFullscreen();
                    break;
                case WindowKey::Action::Key:
                    typeAhead_.push(pressed.pcKey);
                    break;
                case WindowKey::Action::None:
                    break;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (textSuppressed(SDL_GetModState())) break;
            for (uint16_t key : keysForText(event.text.text)) typeAhead_.push(key);
            break;
        case SDL_MOUSEMOTION:
            moveMouse(machine, event.motion.x, event.motion.y, event.motion.state);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int x = 0, y = 0;
            const uint32_t buttons = SDL_GetMouseState(&x, &y);
            moveMouse(machine, event.button.x, event.button.y, buttons);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                overPicture_ = false;
                updateSystemCursor(machine);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                view_.redraw();
            }
            break;
        default:
            break;
    }
}

pc::Duration WindowHost::nextRefresh(pc::Duration now) const {
    // A screen that only blinks is looked at again when the blink changes phase, and shown only
    // when that changed the picture; a moved pointer is shown at the next retrace.
    const int64_t frame = now / pc::kFramePeriod;
    return (pointerMoved_ ? frame + 1 : nextBlinkChange(frame)) * pc::kFramePeriod;
}

void WindowHost::wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason why) {
    bool delivered = false;
    pc::Duration refreshAt = nextRefresh(clock_.now());
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event, machine);
        if (typeAhead_.deliver(machine.keyboard()) > 0) delivered = true;
        // The program showed, hid or moved its pointer, or the mouse moved it.
        if (pointerState(machine) != drawnPointer_) pointerMoved_ = true;
        if (typeAhead_.takeOverflowBell() && audio_) {
            audio_->setTone(clock_.now(), kBellHz);
            audio_->setTone(clock_.now() + kBellLength, machine.toneHz());
        }
        const pc::Duration now = clock_.now();
        refreshAt = std::min(refreshAt, nextRefresh(now));  // sooner once the pointer moved
        if (now >= refreshAt) {
            if (pointerMoved_) {
                present(machine);
            } else {
                refreshBlink(machine);
            }
            refreshAt = nextRefresh(now);
        }
        if (now >= deadline || (delivered && why != pc::WaitReason::Time)) return;
        if (audio_) audio_->closeWhenSilent(now);

        // Blocked in the event wait until the next moment anything can change.
        const pc::Duration until = std::min(deadline, refreshAt);
        if (clock_.isVirtual()) {
            clock_.advanceTo(until);
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(left.count(), 1))))
            handle(event, machine);
    }
}

void WindowHost::awaitDismissal(pc::Machine& machine) {
    view_.setTitle("kvxapp - finished");
    present(machine);
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) return;
        if (event.type == SDL_QUIT) return;
        if (event.type == SDL_KEYDOWN) {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool modifierAlone = key == SDLK_LSHIFT || key == SDLK_RSHIFT ||
                                       key == SDLK_LCTRL || key == SDLK_RCTRL || key == SDLK_LALT ||
                                       key == SDLK_RALT || key == SDLK_LGUI || key == SDLK_RGUI;
            if (!modifierAlone) return;
        }
        if (event.type == SDL_WINDOWEVENT) view_.redraw();
    }
}

}  // namespace host
