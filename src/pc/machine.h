// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The emulated PC: one object holding every device, reachable as pc::machine() while it lives.
// Each device keeps its own state in its own file; the machine wires them together (the ports
// onto its bus) and keeps the time. The DOS-style API (pc/api/) works on it; hosts and
// tests look at it directly.

#include <cstdint>
#include <vector>

#include "pc/api/dos.h"
#include "pc/clock.h"
#include "pc/cpu.h"
#include "pc/far_heap.h"
#include "pc/frame_clock.h"
#include "pc/host.h"
#include "pc/input_status_port.h"
#include "pc/keyboard.h"
#include "pc/machine_inside.h"
#include "pc/memory.h"
#include "pc/mouse_device.h"
#include "pc/port_bus.h"
#include "pc/profile.h"
#include "pc/sound_blaster.h"
#include "pc/speaker.h"
#include "pc/vga.h"
#include "pc/vga_dac_ports.h"

namespace pc {

// The BIOS timer: 1193182 / 65536 Hz since local midnight, wrapping at 0x1800B0 ticks.
constexpr uint32_t kTicksPerDay = 0x1800B0;
// kbhit polled this long with no key and no more input possible ends a headless run.
constexpr Duration kIdlePollLimit = std::chrono::seconds(60);

struct InterruptCall {
    uint8_t number;
    REGS in;
    REGS out;
};

struct PortAccess {
    uint16_t port;
    uint8_t value;
    bool write;
    Duration at{};  // the machine's time of the access
};

// The console library's state (pc/api/conio.h).
struct ConsoleState {
    int winLeft = 1, winTop = 1, winRight = 80, winBottom = 25;  // screen coordinates
    uint8_t attribute = 0x07;
    int pendingScanCode = -1;  // getch: the second byte of an extended key
};

class Machine {
  public:
    // Becomes the current machine until destroyed. `host` may be null: then time only moves on
    // a virtual clock, and no input ever arrives.
    Machine(const Profile& profile, Clock& clock, Host* host = nullptr);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const Profile& profile() const { return profile_; }
    Clock& clock() { return clock_; }
    Duration now() const { return clock_.now(); }
    Host* host() { return host_; }

    Memory& memory() { return memory_; }
    const Memory& memory() const { return memory_; }
    Vga& vga() { return vga_; }
    const Vga& vga() const { return vga_; }
    Keyboard& keyboard() { return keyboard_; }
    MouseDevice& mouse() { return mouse_; }
    const MouseDevice& mouse() const { return mouse_; }
    SoundBlaster& soundBlaster() { return soundBlaster_; }
    Cpu& cpu() { return cpu_; }
    ConsoleState& console() { return console_; }
    FarHeap& farHeap() { return farHeap_; }

    // ---- What the DOS-style API calls -------------------------------------------------------
    void interrupt(uint8_t number, REGS& registers);
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    uint8_t read8(uint32_t linear);               // keeps the tick count current
    void write8(uint32_t linear, uint8_t value);  // marks the screen changed in video memory
    // Words and double words as the processor reads them: the offset wraps inside the segment.
    // A read of the tick count that would repeat the previous one waits for the next tick.
    uint16_t read16(FarAddress address);
    uint32_t read32(FarAddress address);
    // The BIOS's own port accesses: the same devices the program's reach, but a BIOS call is
    // one step of the program's, so neither the bus's time nor the test record counts them.
    uint8_t biosIn(uint16_t port) { return bus_.in(port); }
    void biosOut(uint16_t port, uint8_t value) { bus_.out(port, value); }

    // Waits until `deadline`: presents frames at retrace starts while the screen has changed,
    // lets the host deliver keys. Returns early for KeyPoll and KeyRead once a key is waiting.
    // Throws InputExhausted when a key is awaited that can never come.
    void idle(Duration deadline, WaitReason why);

    // ---- Derived device state ---------------------------------------------------------------
    // The frame now shown, counted from start-up, each beginning with its vertical retrace
    // (also the one a key's arrival begins): what the adapter's blink counters count.
    int64_t frameNumber() const { return frames_.frameNumber(now()); }
    // When frame `frame` begins, as the frames now follow one another: "at the next retrace"
    // is frameStart(frameNumber() + 1).
    Duration frameStart(int64_t frame) const { return frames_.frameStartOf(frame); }
    bool inVerticalRetrace() const;
    Duration nextRetraceEdge() const;  // the next change of port 0x3DA bit 3 after now
    uint32_t tickCount() const;        // BIOS ticks since local midnight, from the clock
    Duration nextTick() const;         // when tickCount() next changes
    LocalDateTime localTime() const;   // the machine's date and time now
    // DOS set-date: moves the machine's calendar; false (nothing changed) for an invalid date.
    bool setDate(int year, int month, int day);

    // Something on the screen changed: the host is shown a frame at the next retrace start.
    void markScreenChanged() { screenChanged_ = true; }
    bool screenChanged() const { return screenChanged_; }

    // ---- For tests: what reached the BIOS and the ports (off unless asked for) -------------
    bool recordInterrupts = false;
    bool recordPorts = false;
    std::vector<InterruptCall> interrupts;
    std::vector<PortAccess> ports;
    unsigned toneHz() const { return speaker_.toneHz(); }
    void setTone(unsigned hz) { speaker_.setTone(hz); }  // sound() / nosound()

  private:
    friend class InputStatusPort;  // places the retrace that a key's frame begins with

    Profile profile_;
    Clock& clock_;
    Host* host_;
    Machine* previous_;

    Memory memory_;
    Vga vga_;
    Keyboard keyboard_;
    MouseDevice mouse_;
    Cpu cpu_;
    ConsoleState console_;
    FarHeap farHeap_;
    Speaker speaker_;
    PortBus bus_;
    SoundBlaster soundBlaster_;
    InputStatusPort inputStatus_;
    VgaDacPorts dacPorts_;

    bool screenChanged_ = true;
    Duration startTimeOfDay_{};  // local time of day at start-up
    int startDayNumber_ = 0;     // days since 1980-01-01 at start-up
    // Repeated-read detection for the tick count's polling point.
    uint32_t lastTickRead_ = 0xFFFFFFFF;
    Duration lastKeyTime_{};
    FrameClock frames_;
    Duration lastPresentFrame_ = Duration::min();  // start of the frame last presented
    int64_t bdaDay_ = 0;  // days since start-up when the data area was last brought up to date

    // A key ended an idle wait for one: a frame begins, and the program's next look at the
    // retrace finds it.
    void startFrameForKey();
    // On a bus-timed machine an access takes the bus's time: the clock moves on by kBusCycle.
    void passBusCycle();
    void refreshTickCount();
    uint32_t readTickCount(uint32_t mask);
};

// The machine that the DOS-style API works on. Only valid while one exists.
Machine& machine();
bool hasMachine();

}  // namespace pc
