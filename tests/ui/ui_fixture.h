// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fresh machine on the virtual clock with the toolkit back at its program-start state and the
// screen located, plus views of what reached the mouse driver and the retrace port.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/test_machine.h"
#include "ui/primitives.h"
#include "ui/toolkit_state.h"

namespace ui_test {

constexpr uint32_t kTextPage = 0xB8000;
constexpr int kPageBytes = 80 * 25 * 2;
using Page = std::array<uint8_t, kPageBytes>;

// What a call gave the driver, but BX: the register block carries BX over from the driver's
// last answer (the reset's button count), and no call here passes anything in it.
struct MouseCall {
    uint16_t ax, cx, dx, es;
    friend bool operator==(const MouseCall&, const MouseCall&) = default;
};

class UiTest : public ::testing::Test {
  protected:
    explicit UiTest(pc::Profile profile = test::TestMachine::defaultProfile()) : pc(profile) {
        resetToolkitState();
        locateScreen();
    }

    pc::Machine& machine() { return pc.machine; }

    // The interrupt 0x33 calls recorded since recording was switched on.
    std::vector<MouseCall> mouseCalls() const {
        std::vector<MouseCall> calls;
        for (const pc::InterruptCall& call : pc.machine.interrupts) {
            if (call.number != 0x33) continue;
            const pc::WORDREGS& r = call.in.x;
            calls.push_back({r.ax, r.cx, r.dx, r.es});
        }
        return calls;
    }
    std::vector<uint16_t> mouseFunctions() const {
        std::vector<uint16_t> functions;
        for (const MouseCall& call : mouseCalls()) functions.push_back(call.ax);
        return functions;
    }
    void recordFromNow() {
        pc.machine.interrupts.clear();
        pc.machine.ports.clear();
        pc.machine.recordInterrupts = true;
        pc.machine.recordPorts = true;
    }
    // Every wait for a retrace ends on exactly one read of port 0x3DA with bit 3 set.
    int retraceWaitsEnded() const {
        int ended = 0;
        for (const pc::PortAccess& access : pc.machine.ports) {
            if (!access.write && access.port == 0x3DA && (access.value & 0x08) != 0) ++ended;
        }
        return ended;
    }

    // A page where every cell differs from its neighbours, to see what a restore puts back.
    void fillWithPattern() {
        for (int i = 0; i < kPageBytes; ++i) {
            pc.machine.memory().write8(
                kTextPage + static_cast<uint32_t>(i),
                static_cast<uint8_t>(i % 2 == 0 ? 'a' + (i / 2) % 26 : (i / 2) % 127 + 1));
        }
    }
    Page page() const {
        Page bytes{};
        for (int i = 0; i < kPageBytes; ++i) {
            bytes[static_cast<std::size_t>(i)] =
                pc.machine.memory().read8(kTextPage + static_cast<uint32_t>(i));
        }
        return bytes;
    }

    // Moves the virtual clock on by exactly `ticks` BIOS ticks.
    void advanceTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) pc.clock.advanceTo(pc.machine.nextTick());
    }
    double elapsedTicksSince(pc::Duration start) const {
        const double tickSeconds = 65536.0 / 1193182.0;
        return std::chrono::duration<double>(pc.clock.now() - start).count() / tickSeconds;
    }

    test::TestMachine pc;
};

// A machine whose clock starts `secondsBeforeMidnight` before midnight.
inline pc::Profile profileBeforeMidnight(int secondsBeforeMidnight) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    const int secondOfDay = 24 * 3600 - secondsBeforeMidnight;
    profile.startTime = pc::LocalDateTime{
        1991, 5, 21, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60, 0};
    return profile;
}

}  // namespace ui_test
