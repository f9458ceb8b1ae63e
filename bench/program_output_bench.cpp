// SPDX-License-Identifier: GPL-2.0-or-later
// What the real program costs a terminal of 80x50 in each colour mode: the bytes of its title
// fade in and out, of the form's fade in, and of each character typed into the form, through
// the terminal host's own layout and frame writer into a counting sink; and the time the host
// spends building and diffing the frames of the whole run.

#include <benchmark/benchmark.h>

#include "app/main_routine.h"
#include "pc/run_stopped.h"
#include "support/terminal_recording_host.h"
#include "support/test_machine.h"

namespace {

using host::ColourMode;

const ColourMode kModes[] = {ColourMode::TrueColour, ColourMode::Colours256, ColourMode::Colours16,
                             ColourMode::Ansi, ColourMode::Palette};
const char* kModeNames[] = {"truecolor", "256", "16", "ansi", "palette"};

// Enter at the report, Enter at the title, Courier from the menu, then the form typed into.
constexpr size_t kKeysToTheForm = 4;
const std::string kTyped = "Blue Lynx";

std::vector<uint16_t> runKeys() {
    std::vector<uint16_t> keys = {test::kEnter, test::kEnter, test::kDown, test::kEnter};
    for (char c : kTyped) keys.push_back(test::key(c));
    return keys;
}

struct RunBytes {
    size_t titleFadeIn = 0, titleFadeOut = 0, formFadeIn = 0, typed = 0, frames = 0;
};

RunBytes runProgram(ColourMode mode, int rows) {
    RunBytes bytes;
    pc::VirtualClock clock;
    test::TerminalRecordingHost host(mode, 80, rows, runKeys());
    host.onFrame = [&](pc::Machine& machine, const std::string& sent, size_t keys) {
        ++bytes.frames;
        const bool title = machine.vga().rows == 50;
        if (keys == 1 && title) bytes.titleFadeIn += sent.size();
        if (keys == 2 && title) bytes.titleFadeOut += sent.size();
        if (keys == 2 && !title) bytes.formFadeIn += sent.size();
        if (keys > kKeysToTheForm) bytes.typed += sent.size();
    };
    pc::Machine machine(test::TestMachine::defaultProfile(), clock, &host);
    try {
        kvxMain();
    } catch (const pc::RunStopped&) {
        // The keys ran out in the form, as planned.
    }
    return bytes;
}

void realProgram(benchmark::State& state) {
    const auto index = static_cast<size_t>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    state.SetLabel(std::string(kModeNames[index]) + " 80x" + std::to_string(rows));
    RunBytes bytes;
    for (auto _ : state) bytes = runProgram(kModes[index], rows);
    state.counters["title_fade_in_bytes"] = static_cast<double>(bytes.titleFadeIn);
    state.counters["title_fade_out_bytes"] = static_cast<double>(bytes.titleFadeOut);
    state.counters["form_fade_in_bytes"] = static_cast<double>(bytes.formFadeIn);
    state.counters["bytes_per_typed_char"] =
        static_cast<double>(bytes.typed) / static_cast<double>(kTyped.size());
    state.counters["frames"] = static_cast<double>(bytes.frames);
}
BENCHMARK(realProgram)->ArgsProduct({{0, 1, 2, 3, 4}, {50, 25}})->Unit(benchmark::kMillisecond);

}  // namespace
