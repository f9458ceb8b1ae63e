// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fresh machine on the virtual clock for one test, with keys typed from a queue: a key enters
// the BIOS buffer whenever the buffer has room and the machine waits, as a person typing ahead.

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "pc/machine.h"

namespace test {

class QueuedKeysHost : public pc::Host {
  public:
    std::deque<uint16_t> keys;  // BIOS key words: scan code << 8 | character
    int presents = 0;
    std::vector<unsigned> tones;  // every tone() call, 0 for silence

    void present(pc::Machine&) override { ++presents; }
    void wait(pc::Machine& machine, pc::Duration deadline, pc::WaitReason) override {
        bool delivered = false;
        while (!keys.empty() && machine.keyboard().hasRoom()) {
            machine.keyboard().push(keys.front());
            keys.pop_front();
            delivered = true;
        }
        if (!delivered) machine.clock().advanceTo(deadline);
    }
    bool moreInputPossible() const override { return !keys.empty(); }
    void tone(unsigned hz) override { tones.push_back(hz); }
};

// Key words as getch sees them.
constexpr uint16_t kEnter = 0x1C0D, kEsc = 0x011B, kTab = 0x0F09, kBackspace = 0x0E08;
constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
constexpr uint16_t kHome = 0x4700, kEnd = 0x4F00, kIns = 0x5200, kDel = 0x5300;
constexpr uint16_t kPgUp = 0x4900, kPgDn = 0x5100;
inline uint16_t key(char c) {
    return static_cast<uint8_t>(c);
}

struct TestMachine {
    explicit TestMachine(pc::Profile profile = defaultProfile()) : machine(profile, clock, &host) {}

    static pc::Profile defaultProfile() {
        pc::Profile p;
        p.cpu = pc::CpuKind::I80486;
        p.startTime = pc::LocalDateTime{1991, 5, 21, 9, 4, 7, 2};
        return p;
    }

    void type(std::string_view text) {
        for (char c : text) host.keys.push_back(key(c));
    }
    void press(std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) host.keys.push_back(w);
    }
    // The cell at 1-based (column, row) of the colour text page, 80 columns.
    uint8_t charAt(int column, int row) const {
        return machine.memory().read8(0xB8000 + ((row - 1) * 80 + (column - 1)) * 2);
    }
    uint8_t attrAt(int column, int row) const {
        return machine.memory().read8(0xB8000 + ((row - 1) * 80 + (column - 1)) * 2 + 1);
    }
    std::string textAt(int column, int row, int length) const {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(charAt(column + i, row));
        return s;
    }

    pc::VirtualClock clock;
    QueuedKeysHost host;
    pc::Machine machine;
};

}  // namespace test
