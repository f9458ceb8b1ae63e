// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal host's cost on synthetic frames: bytes sent for one typed character and for a
// whole 64-step fade in each colour mode, the time from a key's bytes to its cell's bytes, and
// keys per second from the terminal's bytes through the type-ahead queue into the PC's buffer.
// (CPU while waiting for a key: bench/terminal_idle_cpu.sh.)

#include <benchmark/benchmark.h>

#include <memory>

#include "host/terminal/frame_writer.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/screen_image.h"
#include "host/terminal/term_frame.h"
#include "host/terminal/terminal_input.h"
#include "pc/keyboard.h"
#include "pc/memory.h"

namespace {

using host::ColourMode;

struct Screen {
    pc::Vga vga;
    std::unique_ptr<pc::Memory> memory = std::make_unique<pc::Memory>();
    std::array<pc::Rgb6, 16> full{};

    Screen() {
        const uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
        for (int i = 0; i < 16; ++i) {
            auto hi = static_cast<uint8_t>(i & 8 ? 21 : 0);
            auto on = static_cast<uint8_t>(i & 8 ? 63 : 42);
            full[i] = {static_cast<uint8_t>(i & 4 ? on : hi), static_cast<uint8_t>(i & 2 ? on : hi),
                       static_cast<uint8_t>(i & 1 ? on : hi)};
            vga.palette[i] = palette[i];
            vga.dac[palette[i]] = full[i];
        }
        // A form-like screen: a blue background, labels in several colours, shaded blocks.
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 80; ++c) {
                uint8_t ch = (c + r) % 9 == 0 ? 0xB1
                             : c % 13 < 8     ? static_cast<uint8_t>('A' + c % 26)
                                              : ' ';
                put(c, r, ch, static_cast<uint8_t>(0x10 | ((c / 8 + r) % 15 + 1)));
            }
    }
    void put(int column, int row, uint8_t ch, uint8_t attr) {
        uint32_t at = 0xB8000 + 2 * static_cast<uint32_t>(row * 80 + column);
        memory->write8(at, ch);
        memory->write8(at + 1, attr);
    }
    host::TermFrame frame(ColourMode mode) const {
        return host::layoutScreen(host::captureScreen(vga, *memory), 80, 25, mode);
    }
};

const ColourMode kModes[] = {ColourMode::TrueColour, ColourMode::Colours256, ColourMode::Colours16,
                             ColourMode::Ansi, ColourMode::Palette};
const char* kModeNames[] = {"truecolor", "256", "16", "ansi", "palette"};

void typedCharacter(benchmark::State& state) {
    ColourMode mode = kModes[state.range(0)];
    state.SetLabel(kModeNames[state.range(0)]);
    Screen screen;
    host::FrameWriter writer;
    writer.update(screen.frame(mode));
    size_t bytes = 0;
    int typed = 0;
    for (auto _ : state) {
        // A field: the character appears and the cursor moves on.
        int column = typed % 40;
        screen.put(20 + column, 10, static_cast<uint8_t>('a' + typed % 26), 0x70);
        ++typed;
        column = typed % 40;
        screen.vga.cursorColumn = 20 + column;
        screen.vga.cursorRow = 10;
        bytes += writer.update(screen.frame(mode)).size();
    }
    state.counters["bytes_per_char"] =
        static_cast<double>(bytes) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(typedCharacter)->DenseRange(0, 4);

void fade64Steps(benchmark::State& state) {
    ColourMode mode = kModes[state.range(0)];
    state.SetLabel(kModeNames[state.range(0)]);
    Screen screen;
    size_t total = 0;
    for (auto _ : state) {
        host::FrameWriter writer;
        writer.update(screen.frame(mode));
        total = 0;
        for (int step = 63; step >= 0; --step) {  // fade out: every DAC entry scaled down
            for (int i = 0; i < 16; ++i) {
                auto scale = [step](uint8_t v) { return static_cast<uint8_t>(v * step / 63); };
                screen.vga.dac[screen.vga.palette[i]] = {scale(screen.full[i].red),
                                                         scale(screen.full[i].green),
                                                         scale(screen.full[i].blue)};
            }
            total += writer.update(screen.frame(mode)).size();
        }
    }
    state.counters["bytes_per_fade"] = static_cast<double>(total);
}
BENCHMARK(fade64Steps)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// From the key's bytes to the bytes that show its cell: decode, the program's write into text
// memory, capture, layout and diff. The machine presents at the next retrace start, so add up
// to one frame (14.3 ms) of waiting to this.
void keyToCell(benchmark::State& state) {
    Screen screen;
    host::FrameWriter writer;
    host::KeyDecoder decoder;
    std::vector<uint16_t> keys;
    writer.update(screen.frame(ColourMode::TrueColour));
    int n = 0;
    for (auto _ : state) {
        keys.clear();
        decoder.feed(n % 2 ? "x" : "y", pc::Duration{n}, keys);
        screen.put(30, 12, static_cast<uint8_t>(keys[0]), 0x70);
        benchmark::DoNotOptimize(writer.update(screen.frame(ColourMode::TrueColour)));
        ++n;
    }
}
BENCHMARK(keyToCell)->Unit(benchmark::kMicrosecond);

// A paste of a form's worth of text with arrows and Enter among it, read 4 KiB at a time as the
// host reads the terminal, queued, and moved into the PC's 15-key buffer as the program takes
// the keys out again.
void keysThroughTypeAhead(benchmark::State& state) {
    std::string burst;
    while (burst.size() < 4000) burst += "Blue Lynx\r\x1b[B555\x1b[A\x1b[1;5Cjohn doe\t";
    auto memory = std::make_unique<pc::Memory>();
    pc::Keyboard keyboard(*memory);
    host::TypeAheadQueue queue;
    host::TerminalInput input(queue);
    size_t keys = 0;
    int n = 0;
    for (auto _ : state) {
        input.feed(burst, pc::Duration{n++});
        while (!queue.empty()) {
            queue.deliver(keyboard);
            while (auto key = keyboard.pop()) {
                benchmark::DoNotOptimize(*key);
                ++keys;
            }
        }
    }
    state.counters["keys_per_second"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(keysThroughTypeAhead)->Unit(benchmark::kMicrosecond);

}  // namespace
