// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fresh machine for one screen test, with the module state of the fades reset.

#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "screen/palette_fades.h"
#include "screen/screen_state.h"
#include "screen/vga_missing.h"
#include "support/test_machine.h"

namespace screen_test {

inline pc::Profile profileWithoutVga() {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.vga = false;
    return profile;
}

// The video BIOS calls that `machine` recorded.
inline std::vector<pc::REGS> videoCallsOf(const pc::Machine& machine) {
    std::vector<pc::REGS> calls;
    for (const pc::InterruptCall& call : machine.interrupts)
        if (call.number == 0x10) calls.push_back(call.in);
    return calls;
}

class ScreenTest : public ::testing::Test {
  protected:
    explicit ScreenTest(pc::Profile profile = test::TestMachine::defaultProfile()) : pc_(profile) {
        resetScreenState();
    }
    ~ScreenTest() override { resetScreenState(); }

    pc::Machine& machine() { return pc_.machine; }
    pc::Vga& vga() { return pc_.machine.vga(); }

    // The video BIOS calls made since recording started.
    std::vector<pc::REGS> videoCalls() const { return videoCallsOf(pc_.machine); }

    test::TestMachine pc_;
};

}  // namespace screen_test
