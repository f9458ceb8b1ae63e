// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/api/dos.h"
#include "pc/run_stopped.h"
#include "support/test_machine.h"

namespace {

using namespace std::chrono_literals;

// Sends interrupts to the machine through a register block and compares the answers with its
// profile and clock. The helper loads AX to DX, passes one block as both input and output and
// returns it, so registers that a service leaves alone come back with the caller's values; the
// tests of refused and unanswered calls rely on this. AH holds the function number and AL its
// argument, so 0x3000 is function 0x30. No machine is named, so a TestMachine has to exist before
// the call.
pc::REGS call(int n, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::REGS r{};
    r.x.ax = ax;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    pc::int86(n, &r, &r);
    return r;
}

TEST(DosServices, VersionFromTheProfile) {
    for (pc::Version v : {pc::Version{6, 22}, pc::Version{5, 0}, pc::Version{20, 30}}) {
        pc::Profile p = test::TestMachine::defaultProfile();
        p.dos = v;
        test::TestMachine t(p);
        // The major number comes back in AL and the minor in AH, so 6.22 gives AX 0x1606.
        const pc::REGS r = call(0x21, 0x3000);
        EXPECT_EQ(r.h.al, v.major);
        EXPECT_EQ(r.h.ah, v.minor);
    }
}

TEST(DosServices, DesqviewAnswersTheInvalidSetDate) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.desqview = pc::Version{2, 42};
    test::TestMachine t(p);
    // This is the set date function with values no calendar has: CX is year 17477, DH month 83 and
    // DL day 81. With DESQview the call succeeds and BX holds its version.
    const pc::REGS r = call(0x21, 0x2B01, 0, 0x4445, 0x5351);
    EXPECT_EQ(r.h.al, 0);
    EXPECT_EQ(r.h.bh, 2);
    EXPECT_EQ(r.h.bl, 42);
}

TEST(DosServices, WithoutDesqviewTheSetDateIsRefused) {
    test::TestMachine t;
    const pc::DosDate before = pc::dosGetDate();
    // BX carries a marker, because a program would take a changed BX for a version number.
    const pc::REGS r = call(0x21, 0x2B01, 0x1234, 0x4445, 0x5351);
    EXPECT_EQ(r.h.al, 0xFF);
    EXPECT_EQ(r.x.bx, 0x1234);
    const pc::DosDate after = pc::dosGetDate();
    EXPECT_EQ(after.year, before.year);
    EXPECT_EQ(after.day, before.day);
}

TEST(DosServices, AValidSetDateMovesTheCalendar) {
    test::TestMachine t;
    // DX packs the month in its high byte and the day in its low one. The year 2000 divides by 100
    // but also by 400, so it is a leap year; a check without the 400-year rule would refuse this
    // date.
    const pc::REGS r = call(0x21, 0x2B00, 0, 2000, 0x021D);  // 29 February 2000
    EXPECT_EQ(r.h.al, 0);
    const pc::DosDate d = pc::dosGetDate();
    EXPECT_EQ(d.year, 2000);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(d.dayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(call(0x21, 0x2B00, 0, 1999, 0x021D).h.al, 0xFF) << "no 29 February in 1999";
}

TEST(DosServices, DateAndTimeFromTheMachineClock) {
    test::TestMachine t;  // 1991-05-21 09:04:07.02, a Tuesday
    pc::DosDate d = pc::dosGetDate();
    EXPECT_EQ(d.year, 1991);
    EXPECT_EQ(d.month, 5);
    EXPECT_EQ(d.day, 21);
    EXPECT_EQ(d.dayOfWeek, 2);
    // 09:04:07.02 plus this is 12:59:59.99, one hundredth before minutes and seconds carry over
    // into the hour.
    t.clock.advanceBy(3h + 55min + 52s + 970ms);
    const pc::DosTime tm = pc::dosGetTime();
    EXPECT_EQ(tm.hour, 12);
    EXPECT_EQ(tm.minute, 59);
    EXPECT_EQ(tm.second, 59);
    EXPECT_EQ(tm.hundredths, 99);
    const pc::REGS r = call(0x21, 0x2C00);
    EXPECT_EQ(r.h.ch, 12);
    EXPECT_EQ(r.h.dl, 99);
}

TEST(DosServices, UnknownFunctionsLeaveTheRegistersAndSetCarry) {
    test::TestMachine t;
    const pc::REGS r = call(0x21, 0x7712, 1, 2, 3);
    EXPECT_EQ(r.x.ax, 0x7712);
    EXPECT_EQ(r.x.bx, 1);
    EXPECT_EQ(r.x.cx, 2);
    EXPECT_EQ(r.x.dx, 3);
    EXPECT_EQ(r.x.cflag, 1);
}

TEST(DosServices, TerminateEndsTheProgramWithItsStatus) {
    test::TestMachine t;
    try {
        // The exit arrives as an exception that carries AL, here 7. FAIL is reached only if the
        // call returns.
        call(0x21, 0x4C07);
        FAIL() << "no exit";
    } catch (const pc::ProgramExit& e) {
        EXPECT_EQ(e.exitStatus(), 7);
    }
    EXPECT_THROW(pc::dosExit(1), pc::ProgramExit);
}

TEST(Interrupts, NobodyAnswersLeavesEverythingAndIsRecorded) {
    test::TestMachine t;
    t.machine.recordInterrupts = true;
    const pc::REGS r = call(0x60, 0xABCD, 1, 2, 3);
    EXPECT_EQ(r.x.ax, 0xABCD);
    // Were the number cut to a byte, this would be interrupt 0x34. It comes back unanswered and is
    // not recorded either, so the list below still has one element.
    EXPECT_EQ(call(0x1234, 0x3000).x.ax, 0x3000) << "no interrupt number above 255";
    ASSERT_EQ(t.machine.interrupts.size(), 1u);
    EXPECT_EQ(t.machine.interrupts[0].number, 0x60);
    EXPECT_EQ(t.machine.interrupts[0].in.x.ax, 0xABCD);
}

// One call under one Windows mode. An expectedAx equal to ax means that nobody answered.
struct MultiplexCase {
    pc::WindowsMode windows;
    uint16_t ax;
    uint16_t expectedAx;
};

class Multiplex : public ::testing::TestWithParam<MultiplexCase> {};

TEST_P(Multiplex, AnswersAsTheProfileSays) {
    pc::Profile p = test::TestMachine::defaultProfile();
    p.windows = GetParam().windows;
    // The version is set in every mode, so only the mode decides whether it is reported.
    p.windowsVersion = {3, 11};
    test::TestMachine t(p);
    EXPECT_EQ(call(0x2F, GetParam().ax).x.ax, GetParam().expectedAx);
}

// Standard mode answers 0x4680 with 0, and enhanced mode answers 0x1600 with the version: 0x0B03
// is 3 in AL and 11 in AH.
INSTANTIATE_TEST_SUITE_P(Cases, Multiplex,
                         ::testing::Values(MultiplexCase{pc::WindowsMode::None, 0x4680, 0x4680},
                                           MultiplexCase{pc::WindowsMode::None, 0x1600, 0x1600},
                                           MultiplexCase{pc::WindowsMode::Standard, 0x4680, 0},
                                           MultiplexCase{pc::WindowsMode::Standard, 0x1600, 0x1600},
                                           MultiplexCase{pc::WindowsMode::Enhanced, 0x4680, 0x4680},
                                           MultiplexCase{pc::WindowsMode::Enhanced, 0x1600,
                                                         0x0B03}),
                         [](const ::testing::TestParamInfo<MultiplexCase>& c) {
                             // GoogleTest wants unique names of letters, digits and underscores;
                             // the mode and AX in decimal give that, with 0x4680 ending in
                             // _ax18048.
                             return "windows" + std::to_string(static_cast<int>(c.param.windows)) +
                                    "_ax" + std::to_string(c.param.ax);
                         });

}  // namespace
