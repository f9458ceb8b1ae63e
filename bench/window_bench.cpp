// The window host's cost of one frame: the frame renderer alone, and the renderer plus the
// upload to the window's streaming texture and the present. Runs on whatever SDL video driver
// SDL_VIDEODRIVER names (x11 under Xvfb or a desktop; the offscreen driver when unset).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/common/frame_renderer.h"
#include "host/window/window_view.h"
#include "pc/conio.h"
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
    pc::Machine machine(pc::Profile{}, clock);
    fillScreen();
    for (auto _ : state) benchmark::DoNotOptimize(host::renderScreen(machine));
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderUploadAndPresent(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static const bool sdl = SDL_Init(SDL_INIT_VIDEO) == 0;  // once: some drivers cannot restart
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        host::WindowOptions options;
        options.scale = static_cast<int>(state.range(0));
        host::WindowView view(options);
        pc::VirtualClock clock;
        pc::Machine machine(pc::Profile{}, clock);
        fillScreen();
        for (auto _ : state) view.show(host::renderScreen(machine));
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(SDL_GetRenderer(view.window()), &info);
        state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ", " + info.name);
    }
}
BENCHMARK(BM_RenderUploadAndPresent)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
