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

bool pointerShown(const pc::MouseDevice& mouse) {
    return mouse.installed && mouse.pointerLevel >= 0;
}

}  // namespace

// The view is built before the body runs, so a window that cannot open throws before any audio
// object exists. With quiet set, audio_ stays null, and each use of it tests for that.
WindowHost::WindowHost(const WindowOptions& options, pc::Clock& clock)
    : options_(options), clock_(clock), view_(options) {
    if (!options.quiet) audio_ = std::make_unique<WindowAudio>(clock);
    // SDL sends SDL_TEXTINPUT events only while text input is on, and handle() takes typed
    // characters from them.
    SDL_StartTextInput();
}

// shown_ must be renewed before the view draws it, and it is kept because showRows() later paints
// single rows from it. The cursor is checked here too, since the program may have shown or hidden
// its pointer without any mouse event.
void WindowHost::show(pc::Machine& machine) {
    shown_ = renderScreen(machine, Pointer::Drawn);
    view_.show(shown_);
    updateSystemCursor(machine);
}

void WindowHost::sound(unsigned hz) {
    if (audio_) audio_->setTone(clock_.now(), hz);
}

// Queues both tone changes at once and returns without waiting: the bell starts now, and at now +
// length the machine's current tone takes over again.
void WindowHost::ringBell(pc::Machine& machine, unsigned hz, pc::Duration length) {
    if (!audio_) return;
    audio_->setTone(clock_.now(), hz);
    audio_->setTone(clock_.now() + length, machine.toneHz());
}

// Buttons are stored before the position is tested, so a release outside the picture still reaches
// the driver, while x and y keep their last values there.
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
    // With 25 rows a cell is 400 / 25 = 16 lines high. The inner max keeps a row count of zero
    // from dividing by zero.
    const int cellHeight = std::max(1, kFrameHeight / std::max(1, vga.rows));
    const int columns = std::max(1, vga.columns);
    // At 80x25 the frame point (365, 200) falls in column 365 * 80 / 720 = 40 and row 200 / 16 =
    // 12, reported as x = 320, y = 96 before clamping.
    const int column = point->first * columns / kFrameWidth, row = point->second / cellHeight;
    const auto x = std::clamp(static_cast<uint16_t>(column * 8), mouse.xMin, mouse.xMax);
    const auto y = std::clamp(static_cast<uint16_t>(row * 8), mouse.yMin, mouse.yMax);
    mouse.x = x;
    mouse.y = y;
}

// Over the picture, the program's own pointer stands for the mouse while it shows one.
void WindowHost::updateSystemCursor(pc::Machine& machine) {
    const bool hide = overPicture_ && pointerShown(machine.mouse());
    // SDL is called only when the cursor's state has to change.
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
            // Set on release as well as on press, so that letting go of a modifier clears its
            // flag, and before the key is queued.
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
                    typeAhead().push(pressed.pcKey);
                    break;
                case WindowKey::Action::None:
                    break;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (textSuppressed(SDL_GetModState())) break;
            for (uint16_t key : keysForText(event.text.text)) typeAhead().push(key);
            break;
        case SDL_MOUSEMOTION:
            moveMouse(machine, event.motion.x, event.motion.y, event.motion.state);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int x = 0, y = 0;
            // A button event names only the button that changed, so the full set held down is
            // queried. The position still comes from the event itself.
            const uint32_t buttons = SDL_GetMouseState(&x, &y);
            moveMouse(machine, event.button.x, event.button.y, buttons);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                // No motion event follows once the mouse has left, so the system cursor is
                // restored here.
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

void WindowHost::takeInput(pc::Machine& machine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, machine);
}

// Handles at most one event and may return before the deadline, so the caller must not take a
// return to mean that the time has come.
void WindowHost::sleepUntil(pc::Machine& machine, pc::Duration until, pc::WaitReason) {
    const pc::Duration now = clock_.now();
    if (audio_) audio_->closeWhenSilent(now);
    if (clock_.isVirtual()) {
        clock_.advanceTo(until);
        return;
    }
    // Rounded up, so the wait does not end just short of the deadline: 16.2 ms left waits 17. A
    // deadline already passed still waits up to 1 ms.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(left.count(), 1))))
        handle(event, machine);
}

// Events are read here directly rather than through handle(), so closing the window returns
// normally instead of throwing, and no key reaches the finished program.
void WindowHost::awaitDismissal(pc::Machine& machine) {
    view_.setTitle("kvxapp - finished");
    present(machine);
    for (;;) {
        SDL_Event event;
        // A failed wait ends the loop, which would otherwise spin on the error.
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
