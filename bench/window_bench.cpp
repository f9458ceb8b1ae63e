// SPDX-License-Identifier: GPL-2.0-or-later
// The window host's cost of one frame: the frame renderer, and the upload of its picture to the
// window's streaming texture with the present, or its painting into the window's surface with
// the update of the rows that changed. Runs on whatever SDL video driver
// SDL_VIDEODRIVER names (x11 under Xvfb or a desktop; the offscreen driver when unset).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/common/frame_renderer.h"
#include "host/window/window_view.h"
#include "pc/api/conio.h"
#include "pc/machine.h"

namespace {

// A form-like screen: every cell written, in 15 colours on blue.
void fillScreen() {
    pc::textbackground(1);
    pc::clrscr();
    for (int row = 1; row <= 25; ++row) {
        pc::gotoxy(1, row);
        pc::textcolor(row % 15 + 1);
        for (int column = 1; column < 80; ++column)
            pc::cprintf("%c", static_cast<char>('A' + (row + column) % 26));
    }
}

void BM_RenderFrame(benchmark::State& state) {
    pc::VirtualClock clock;
    auto machine = std::make_unique<pc::Machine>(pc::Profile{}, clock);
    fillScreen();
    for (auto _ : state) benchmark::DoNotOptimize(host::renderScreen(*machine));
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

// What a blink of the cursor draws again: its row.
void BM_RenderCursorRow(benchmark::State& state) {
    pc::VirtualClock clock;
    auto machine = std::make_unique<pc::Machine>(pc::Profile{}, clock);
    fillScreen();
    host::Image image = host::renderScreen(*machine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            host::renderRows(machine->vga(), machine->memory(), 0, image, 12, 13));
    }
}
BENCHMARK(BM_RenderCursorRow)->Unit(benchmark::kMicrosecond);

// Upload and present of a picture that changed everywhere (a fade step) or in two scan lines (a
// blinking cursor), at scale 1 and 2, through the renderer and into the window's surface: two
// pictures shown in turn.
void BM_UploadAndPresent(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static const bool sdl = SDL_Init(SDL_INIT_VIDEO) == 0;  // once: some drivers cannot restart
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    host::WindowOptions options;
    options.scale = static_cast<int>(state.range(0));
    const bool everywhere = state.range(1) != 0;
    options.presentation =
        state.range(2) != 0 ? host::Presentation::Surface : host::Presentation::Renderer;
    host::WindowView view(options);
    pc::VirtualClock clock;
    auto machine = std::make_unique<pc::Machine>(pc::Profile{}, clock);
    fillScreen();
    const host::Image first = host::renderScreen(*machine);
    host::Image second = first;
    if (everywhere) {
        for (host::Pixel& p : second.pixels) p.red = static_cast<uint8_t>(p.red ^ 0x40);
    } else {
        for (int x = 0; x < 9; ++x)
            second.at(x, 14) = second.at(x, 15) = host::Pixel{170, 170, 170};
    }
    bool flip = false;
    for (auto _ : state) view.show((flip = !flip) ? second : first);
    SDL_RendererInfo info{};
    const bool drawn = SDL_GetRendererInfo(SDL_GetRenderer(view.window()), &info) == 0;
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ", " +
                   (drawn ? info.name : "window surface"));
}
BENCHMARK(BM_UploadAndPresent)
    ->ArgNames({"scale", "everywhere", "surface"})
    ->ArgsProduct({{1, 2}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
