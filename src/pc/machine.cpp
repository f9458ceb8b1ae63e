// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/machine.h"

#include <stdexcept>

#include "pc/interrupt_services.h"
#include "pc/start_time.h"
#include "pc/video_bios.h"

namespace pc {
namespace {

// Builds the emulated PC, routes interrupt numbers to their services and carries the program's
// memory and port accesses to the devices. These accesses have side effects that going straight to
// memory_ or bus_ would skip: tick count reads go through readTickCount, writes to video memory
// set screenChanged_, and port accesses can take bus time and be recorded. This pointer is what
// machine() returns; the constructor and destructor treat it as a stack linked through previous_.
Machine* current = nullptr;

constexpr uint32_t kVideoMemoryStart = 0xA0000;
constexpr uint32_t kVideoMemoryEnd = 0xC0000;

// Low byte first, as the x86 stores words: 640 (0x0280) becomes 0x80, then 0x02.
void poke16(Memory& memory, uint32_t linear, uint16_t value) {
    memory.write8(linear, static_cast<uint8_t>(value));
    memory.write8(linear + 1, static_cast<uint8_t>(value >> 8));
}

}  // namespace

Machine::Machine(const Profile& profile, Clock& clock, Host* host)
    : profile_(profile),
      clock_(clock),
      host_(host),
      previous_(current),
      keyboard_(memory_),
      cpu_(profile.cpu),
      farHeap_(memory_),
      speaker_(host),
      soundBlaster_(profile.soundBlaster),
      inputStatus_(*this),
      dacPorts_(vga_, [this] { markScreenChanged(); }) {
    current = this;
    mouse_.installed = profile_.mouseDriver;
    // The card first: a base that overlaps the VGA's ports leaves them to the card.
    soundBlaster_.attach(bus_);
    inputStatus_.attach(bus_);
    if (profile_.vga) dacPorts_.attach(bus_);

    const StartTime start = startTimeOf(profile_);
    startTimeOfDay_ = start.timeOfDay;
    startDayNumber_ = start.dayNumber;
    lastKeyTime_ = now();

    constexpr uint32_t bdaBase = bda::kSegment * 16u;
    // One floppy drive and the initial video mode: 80x25 colour, or monochrome for mode 7.
    poke16(memory_, bdaBase + bda::kEquipment, profile_.videoMode == 7 ? 0x0031 : 0x0021);
    poke16(memory_, bdaBase + bda::kMemorySize, 640);
    // Equal head and tail mean an empty buffer.
    poke16(memory_, bdaBase + bda::kKeyboardHead, bda::kKeyboardBuffer);
    poke16(memory_, bdaBase + bda::kKeyboardTail, bda::kKeyboardBuffer);
    bdaDay_ = 0;
    refreshTickCount();
    // Comes after the refresh, so the flag starts clear whatever the refresh did to it.
    memory_.write8(bda::kMidnightLinear, 0);

    initialiseVideo(*this);
}

Machine::~Machine() {
    // Nested machines must be destroyed in reverse order of creation, or this restores a pointer
    // to one already gone.
    current = previous_;
}

Machine& machine() {
    if (!current) throw std::logic_error("no machine");
    return *current;
}

bool hasMachine() {
    return current != nullptr;
}

void Machine::interrupt(uint8_t number, REGS& registers) {
    // Copied first because the services overwrite the registers with their answers.
    const REGS in = registers;
    switch (number) {
        case 0x10:
            videoBios(*this, registers);
            break;
        case 0x16:
            keyboardBios(*this, registers);
            break;
        case 0x1A:
            timeOfDayBios(*this, registers);
            break;
        case 0x21:
            dosServices(*this, registers);
            break;
        case 0x2F:
            multiplexServices(*this, registers);
            break;
        case 0x33:
            mouseDriver(*this, registers);
            break;
        default:
            break;  // nobody answers: the registers stay as they were
    }
    if (recordInterrupts) interrupts.push_back({number, in, registers});
}

uint8_t Machine::read8(uint32_t linear) {
    linear &= Memory::kSize - 1;
    if (linear >= bda::kTickCountLinear && linear < bda::kTickCountLinear + 4) {
        // One byte of the count is a polling point of its own, like the whole count.
        const int shift = static_cast<int>(linear - bda::kTickCountLinear) * 8;
        // For the third byte the shift is 16: the mask is 0xFF0000, and shifting a count of
        // 0x123456 back down leaves 0x12.
        return static_cast<uint8_t>(readTickCount(0xFFu << shift) >> shift);
    }
    if (linear == bda::kMidnightLinear) refreshTickCount();
    return memory_.read8(linear);
}

void Machine::write8(uint32_t linear, uint8_t value) {
    linear &= Memory::kSize - 1;
    if (linear >= kVideoMemoryStart && linear < kVideoMemoryEnd) screenChanged_ = true;
    memory_.write8(linear, value);
}

uint16_t Machine::read16(FarAddress address) {
    // Taken in one read: two byte reads would be two polling points, and the halves could come
    // from different ticks.
    if (address.linear() == bda::kTickCountLinear)
        return static_cast<uint16_t>(readTickCount(0xFFFF));
    return static_cast<uint16_t>(read8(address.linear()) | read8((address + 1).linear()) << 8);
}

uint32_t Machine::read32(FarAddress address) {
    if (address.linear() == bda::kTickCountLinear) return readTickCount(0xFFFFFFFF);
    return read16(address) | static_cast<uint32_t>(read16(address + 2)) << 16;
}

uint8_t Machine::in(uint16_t port) {
    // The time passes before the access, so the device and the record both see the later time.
    passBusCycle();
    const uint8_t value = bus_.in(port);
    if (recordPorts) ports.push_back({port, value, false, now()});
    return value;
}

void Machine::out(uint16_t port, uint8_t value) {
    passBusCycle();
    // Recorded before the device acts on it, whereas a read must wait for its value.
    if (recordPorts) ports.push_back({port, value, true, now()});
    bus_.out(port, value);
}

void Machine::passBusCycle() {
    if (profile_.busTimed) clock_.advanceTo(now() + kBusCycle);
}

}  // namespace pc
