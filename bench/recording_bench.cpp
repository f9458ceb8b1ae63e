// SPDX-License-Identifier: GPL-2.0-or-later
// What pictures of the real program cost: each frame of a run (the start-up report, the title's
// fades, the form's fade in, the role menu, "Blue Lynx" typed into the form) written as a PNG,
// as a palette picture and as RGB, and the whole run recorded as a GIF. Time and bytes a frame;
// the file is written to the temporary folder.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_routine.h"
#include "host/common/frame_renderer.h"
#include "host/headless/headless_host.h"
#include "host/recording/gif_recording.h"
#include "host/screenshot/png_writer.h"
#include "pc/machine.h"
#include "pc/run_stopped.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
    pc::Duration at;
    host::Image picture;
};

// Every picture a VGA showed in the run, as the recording is fed them.
const std::vector<Frame>& runFrames() {
    static const std::vector<Frame> frames = [] {
        std::vector<uint16_t> keys = {test::kEnter, test::kEnter, test::kDown, test::kEnter};
        for (char c : std::string("Blue Lynx")) keys.push_back(test::key(c));
        std::vector<Frame> shown;
        host::HeadlessHost host(keys);
        host.recordFrames([&](pc::Machine& m) {
            shown.push_back({m.now(), host::renderScreen(m)});
        });
        pc::VirtualClock clock;
        auto machine =
            std::make_unique<pc::Machine>(test::TestMachine::defaultProfile(), clock, &host);
        try {
            kvxMain();
        } catch (const pc::RunStopped&) {
            // The keys ran out in the form, as planned.
        }
        return shown;
    }();
    return frames;
}

std::string scratchFile(const char* name) {
    return (fs::temp_directory_path() / ("kvx_bench_" + std::to_string(getpid()) + name)).string();
}

void pngFrames(benchmark::State& state, host::PngColours colours) {
    const std::vector<Frame>& frames = runFrames();
    const std::string path = scratchFile(".png");
    size_t bytes = 0, written = 0;
    for (auto _ : state) {
        for (const Frame& frame : frames) {
            if (!host::writePng(frame.picture, path, nullptr, colours))
                state.SkipWithError("the PNG was not written");
            bytes += fs::file_size(path);
            ++written;
        }
    }
    fs::remove(path);
    state.SetItemsProcessed(static_cast<int64_t>(written));
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(written);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(written), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void pngPalette(benchmark::State& state) {
    pngFrames(state, host::PngColours::Fewest);
}
void pngRgb(benchmark::State& state) {
    pngFrames(state, host::PngColours::Rgb);
}
BENCHMARK(pngPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(pngRgb)->Unit(benchmark::kMillisecond);

void gifRecording(benchmark::State& state) {
    const std::vector<Frame>& frames = runFrames();
    const std::string path = scratchFile(".gif");
    for (auto _ : state) {
        host::GifRecording recording;
        if (!recording.open(path, nullptr)) state.SkipWithError("the GIF was not made");
        for (const Frame& frame : frames) recording.take(frame.picture, frame.at);
        if (!recording.finish(frames.back().picture, frames.back().at))
            state.SkipWithError("the GIF was not written");
    }
    const auto bytes = fs::file_size(path);
    fs::remove(path);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames.size()));
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["gif_bytes"] = static_cast<double>(bytes);
    state.counters["run_seconds"] = std::chrono::duration<double>(frames.back().at).count();
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations() * frames.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(gifRecording)->Unit(benchmark::kMillisecond);

}  // namespace
