// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/port_bus.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/api/dos.h"
#include "support/test_machine.h"

namespace {

// A device that answers with its tag and keeps what was written to it.
class Recorder final : public pc::PortDevice {
  public:
    explicit Recorder(uint8_t tag) : tag_(tag) {}
    uint8_t in(uint16_t) override { return tag_; }
    void out(uint16_t port, uint8_t value) override { writes.push_back({port, value}); }

    struct Write {
        uint16_t port;
        uint8_t value;
        friend bool operator==(const Write&, const Write&) = default;
    };
    std::vector<Write> writes;

  private:
    uint8_t tag_;
};

TEST(PortBus, EachPortGoesToItsHolderAndTheRestFloat) {
    pc::PortBus bus;
    Recorder first(0x11), second(0x22);
    bus.attach(0x300, first);
    bus.attach(0x301, second);
    bus.attach(0x300, second);  // taken already: the first holder keeps it

    EXPECT_EQ(bus.in(0x300), 0x11);
    EXPECT_EQ(bus.in(0x301), 0x22);
    EXPECT_EQ(bus.in(0x302), 0xFF);
    bus.out(0x300, 1);
    bus.out(0x301, 2);
    bus.out(0x302, 3);  // nobody: dropped
    EXPECT_EQ(first.writes, (std::vector<Recorder::Write>{{0x300, 1}}));
    EXPECT_EQ(second.writes, (std::vector<Recorder::Write>{{0x301, 2}}));
}

// A card whose reset port falls on the input status register takes it from the adapter.
TEST(PortBus, ASoundBlasterOverTheVgaPortsKeepsThem) {
    pc::Profile profile = test::TestMachine::defaultProfile();
    profile.soundBlaster = pc::SoundBlasterCard{};
    profile.soundBlaster->base = 0x3D4;  // reset at 0x3DA
    test::TestMachine t(profile);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pc::inportb(0x3DA), 0xFF);  // never a retrace edge
    EXPECT_EQ(t.machine.now(), pc::Duration{0});                      // and never a wait
    pc::outportb(0x3C8, 7);
    EXPECT_EQ(pc::inportb(0x3C8), 7);  // the DAC's ports are still the adapter's
}

}  // namespace
