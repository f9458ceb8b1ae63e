// SPDX-License-Identifier: GPL-2.0-or-later
// The video BIOS as a whole: which adapter it reports, what it does without a VGA or for
// functions it lacks, the screen changes it marks, far tables at the top of memory.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

TEST(VideoBios, DisplayCombinationAndAdapterInformation) {
    test::TestMachine t;
    pc::REGS r = call10(0x1A00);
    EXPECT_EQ(r.h.al, 0x1A);
    EXPECT_EQ(r.h.bl, 0x08);
    EXPECT_EQ(r.h.bh, 0x00);
    r = call10(0x1200, 0x10);
    EXPECT_EQ(r.h.bh, 0);  // colour
    EXPECT_EQ(r.h.bl, 3);  // 256 KiB
}

// On a plain colour adapter the EGA and VGA functions do not exist.
TEST(VideoBios, ColourAdapterAnswersNoneOfTheVgaFunctions) {
    test::TestMachine t(profileWithMode(3, false));
    const pc::Vga before = t.machine.vga();
    const pc::FarAddress buffer = pc::farmalloc(256 * 16);
    const uint16_t calls[][2] = {{0x1A00, 0}, {0x1202, 0x30}, {0x1201, 0x36},   {0x1200, 0x10},
                                 {0x1112, 0}, {0x1114, 0},    {0x1110, 0x1000}, {0x1130, 0x0600},
                                 {0x1010, 1}, {0x1002, 0},    {0x1003, 0},      {0x1009, 0},
                                 {0x1015, 1}, {0x101B, 0}};
    for (const auto& call : calls) {
        pc::REGS in{};
        in.x.ax = call[0];
        in.x.bx = call[1];
        in.x.cx = 0x1234;
        in.x.dx = 0x5678;
        in.x.es = buffer.segment;
        in.x.bp = 0x0ABC;
        const pc::REGS out = call10(in);
        EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in)) << std::hex << call[0];
    }
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.palette, before.palette);
    EXPECT_EQ(vga.dac, before.dac);
    EXPECT_EQ(vga.fontBlocks, before.fontBlocks);
    EXPECT_EQ(vga.rows, 25);
    EXPECT_EQ(vga.nextScanLines, before.nextScanLines);
    EXPECT_TRUE(vga.blinkEnabled);
    EXPECT_TRUE(vga.screenOn);
    // The text functions still work.
    call10(0x0E41);
    EXPECT_EQ(t.charAt(1, 1), 'A');
    EXPECT_EQ(call10(0x0F00).h.al, 3);
}

TEST(VideoBios, FunctionsTheAdapterLacksLeaveTheRegisters) {
    test::TestMachine t;
    for (const uint16_t ax : std::initializer_list<uint16_t>{0x0400, 0x0C00, 0x1300, 0x1C00, 0xFF00,
                                                             0x10FF, 0x11FF, 0x1A05}) {
        pc::REGS in{};
        in.x.ax = ax;
        in.x.bx = 0x1111;
        in.x.cx = 0x2222;
        in.x.dx = 0x3333;
        const pc::REGS out = call10(in);
        EXPECT_EQ(0, std::memcmp(&in, &out, sizeof in)) << std::hex << ax;
    }
}

TEST(VideoBios, ScreenChangesAreMarked) {
    test::TestMachine t;
    struct Case {
        uint16_t ax, bx, cx, dx;
    };
    const Case cases[] = {{0x1010, 1, 0, 0},      {0x1000, 0x0501, 0, 0}, {0x1112, 0, 0, 0},
                          {0x0100, 0, 0x2000, 0}, {0x0200, 0, 0, 0x0101}, {0x1201, 0x36, 0, 0},
                          {0x0B00, 1, 0, 0},      {0x0E41, 0, 0, 0},      {0x0003, 0, 0, 0}};
    for (const Case& c : cases) {
        t.machine.idle(t.machine.now() + pc::kFramePeriod * 2, pc::WaitReason::Time);
        ASSERT_FALSE(t.machine.screenChanged());
        call10(c.ax, c.bx, c.cx, c.dx);
        EXPECT_TRUE(t.machine.screenChanged()) << std::hex << c.ax;
    }
}

// Far pointers at the top of memory: offsets wrap inside their segment and addresses inside
// 1 MiB, as on an 8086; nothing outside machine memory is touched.
TEST(VideoBios, TablesAtTheTopOfMemoryWrapInsideIt) {
    test::TestMachine t;
    pc::REGS r{};
    r.x.ax = 0x1009;
    r.x.es = 0xFFFF;
    r.x.dx = 0xFFF8;
    call10(r);
    EXPECT_EQ(t.machine.memory().read8(0x0FFE8), 0x00);  // offset 0xFFF8: palette register 0
    EXPECT_EQ(t.machine.memory().read8(0x0FFE9), 0x01);
    EXPECT_EQ(t.machine.memory().read8(0xFFFF0), 0x38);  // offset 0: palette register 8
    EXPECT_EQ(t.machine.memory().read8(0xFFFF8), 0x00);  // offset 8: the overscan

    for (const uint16_t ax :
         std::initializer_list<uint16_t>{0x1012, 0x1017, 0x1002, 0x1110, 0x1100}) {
        r.x.ax = ax;
        r.x.bx = 0x10FF;
        r.x.cx = 0xFFFF;
        r.x.dx = 0xFFFF;
        r.x.es = 0xFFFF;
        r.x.bp = 0xFFFF;
        call10(r);
    }
    EXPECT_EQ(t.machine.vga().charHeight, 16);
}

}  // namespace
