// SPDX-License-Identifier: GPL-2.0-or-later
// The video BIOS colours: palette registers, DAC, grey-scale summing, blink or bright,
// border, screen off and on.

#include <gtest/gtest.h>

#include "support/test_machine.h"
#include "video_bios_test_support.h"

using namespace videotest;

namespace {

// Takes ints so that calls can use plain numbers, and casts them because braces do not allow
// narrowing. Components are DAC values from 0 to 63.
pc::Rgb6 rgb(int r, int g, int b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Two steps lead from a text colour to its shade: the palette register gives a DAC index, and the
// DAC gives the components. Colour 6 goes to 0x14 and colours 8 to 15 go to 0x38 to 0x3F, so the
// index is not the colour number.
void expectDefaultColours(const pc::Vga& vga) {
    const uint8_t expected[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                  0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga.palette[i], expected[i]) << i;
    EXPECT_EQ(vga.overscan, 0);
    EXPECT_EQ(vga.dac[0], rgb(0, 0, 0));
    EXPECT_EQ(vga.dac[1], rgb(0, 0, 42));
    // In the first 64 DAC entries bits 0, 1 and 2 add 42 to blue, green and red, and bits 3, 4 and
    // 5 add 21 to the same three. 0x14 is bits 4 and 2: green 21, red 42, which makes brown.
    EXPECT_EQ(vga.dac[0x14], rgb(42, 21, 0));
    EXPECT_EQ(vga.dac[7], rgb(42, 42, 42));
    EXPECT_EQ(vga.dac[0x38], rgb(21, 21, 21));
    EXPECT_EQ(vga.dac[0x39], rgb(21, 21, 63));
    EXPECT_EQ(vga.dac[0x3E], rgb(63, 63, 21));
    EXPECT_EQ(vga.dac[0x3F], rgb(63, 63, 63));
    EXPECT_EQ(vga.dac[0x10], rgb(0, 21, 0));
    // The 64 colours repeat through the other 192 entries: entry 200 equals entry 200 & 63 = 8.
    for (int i = 64; i < 256; ++i) ASSERT_EQ(vga.dac[i], vga.dac[i & 63]) << i;
    // The sixteen text colours show the standard shades.
    EXPECT_EQ(vga.textColour(6), rgb(42, 21, 0));
    // Palette register 12 holds 0x3C, so red gets 42 + 21 = 63 while green and blue get 21.
    EXPECT_EQ(vga.textColour(12), rgb(63, 21, 21));
}

TEST(VideoBios, ModeSetRestoresTheDefaultColoursBlinkAndScreen) {
    test::TestMachine t;
    expectDefaultColours(t.machine.vga());
    call10(0x1000, 0x3F01);             // palette register 1 shows DAC 0x3F
    call10(0x1001, 0x0500);             // overscan 5
    call10(0x1010, 0x0001, 0, 0x3F00);  // DAC 1 red 63
    call10(0x1003, 0);                  // bright backgrounds
    call10(0x1201, 0x36);               // screen off
    // A reference to the live adapter, so the checks after the mode set see the new state.
    const pc::Vga& vga = t.machine.vga();
    // These checks prove that each setting really left its default. Without them the restore below
    // could pass with nothing to restore.
    EXPECT_EQ(vga.palette[1], 0x3F);
    EXPECT_EQ(vga.overscan, 5);
    EXPECT_EQ(vga.dac[1], rgb(63, 0, 0));
    EXPECT_FALSE(vga.blinkEnabled);
    EXPECT_FALSE(vga.screenOn);
    call10(0x0003);
    expectDefaultColours(vga);
    EXPECT_TRUE(vga.blinkEnabled);
    EXPECT_TRUE(vga.screenOn);
}

TEST(VideoBios, PaletteRegistersRoundTripThroughMemory) {
    test::TestMachine t;
    // Sixteen palette registers and, as the last byte, the overscan.
    const pc::FarAddress buffer = pc::farmalloc(17);
    for (uint32_t i = 0; i < 17; ++i) pc::pokeb(buffer + i, static_cast<uint8_t>(0x10 + i));
    pc::REGS r{};
    r.x.ax = 0x1002;
    r.x.es = buffer.segment;
    r.x.dx = buffer.offset;
    call10(r);
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.palette[0], 0x10);
    EXPECT_EQ(vga.palette[15], 0x1F);
    EXPECT_EQ(vga.overscan, 0x20);
    // BL picks the register and BH brings back its value: register 9 was loaded with 0x10 + 9 =
    // 0x19.
    EXPECT_EQ(call10(0x1007, 0x0009).h.bh, 0x19);
    EXPECT_EQ(call10(0x1007, 0x0011).h.bh, 0x20);  // register 0x11 is the overscan

    // A second buffer, so that the comparison sees what the BIOS wrote and not the bytes put in
    // the first one.
    const pc::FarAddress copy = pc::farmalloc(17);
    r.x.ax = 0x1009;
    r.x.es = copy.segment;
    r.x.dx = copy.offset;
    call10(r);
    for (uint32_t i = 0; i < 17; ++i) EXPECT_EQ(pc::peekb(copy + i), 0x10 + i);
}

TEST(VideoBios, SingleDacRegistersAreSetAndReadInSixBits) {
    test::TestMachine t;
    t.machine.markScreenChanged();
    // Only the low six bits of each component count: 0x41 becomes 1, 0xFF becomes 63, and 0x2A,
    // which is 42, fits as it is.
    call10(0x1010, 0x0039, 0x2AFF, 0x4100);  // red 0x41, green 0x2A, blue 0xFF
    EXPECT_EQ(t.machine.vga().dac[0x39], rgb(1, 42, 63));
    const pc::REGS r = call10(0x1015, 0x0039);
    EXPECT_EQ(r.h.dh, 1);
    EXPECT_EQ(r.h.ch, 42);
    EXPECT_EQ(r.h.cl, 63);
}

TEST(VideoBios, DacBlocksWrapAtTheLastRegister) {
    test::TestMachine t;
    const pc::FarAddress table = pc::farmalloc(3 * 4);
    for (uint32_t i = 0; i < 12; ++i) pc::pokeb(table + i, static_cast<uint8_t>(i + 1));
    pc::REGS r{};
    r.x.ax = 0x1012;
    // Four entries from 254 on: 254 and 255, then 0 and 1 after the wrap.
    r.x.bx = 254;
    r.x.cx = 4;
    r.x.es = table.segment;
    r.x.dx = table.offset;
    call10(r);
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.dac[254], rgb(1, 2, 3));
    EXPECT_EQ(vga.dac[255], rgb(4, 5, 6));
    EXPECT_EQ(vga.dac[0], rgb(7, 8, 9));
    EXPECT_EQ(vga.dac[1], rgb(10, 11, 12));
    // The first entry after the block still has its default green, so the count is exact.
    EXPECT_EQ(vga.dac[2], rgb(0, 42, 0));

    const pc::FarAddress out = pc::farmalloc(3 * 3);
    r.x.ax = 0x1017;
    r.x.bx = 0;
    r.x.cx = 3;
    r.x.es = out.segment;
    r.x.dx = out.offset;
    call10(r);
    // Two entries the wrapped load wrote, then the untouched default of entry 2.
    const uint8_t expected[9] = {7, 8, 9, 10, 11, 12, 0, 42, 0};
    for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(pc::peekb(out + i), expected[i]);
}

// The grey is 30% of red, 59% of green and 11% of blue, rounded to the nearest whole number and
// put in all three components.
TEST(VideoBios, GreyScaleSummingWeighsTheComponents) {
    test::TestMachine t;
    // Not const: the test colours go straight into the DAC, so only the summing call is under
    // test.
    pc::Vga& vga = t.machine.vga();
    vga.dac[10] = rgb(63, 0, 0);    // 18.9 -> 19
    vga.dac[11] = rgb(0, 63, 0);    // 37.17 -> 37
    vga.dac[12] = rgb(0, 0, 63);    // 6.93 -> 7
    vga.dac[13] = rgb(10, 20, 30);  // 3 + 11.8 + 3.3 = 18.1 -> 18
    vga.dac[14] = rgb(63, 0, 0);
    // BX is the first entry and CX the count, so entries 10 to 13 turn grey.
    call10(0x101B, 10, 4);
    EXPECT_EQ(vga.dac[10], rgb(19, 19, 19));
    EXPECT_EQ(vga.dac[11], rgb(37, 37, 37));
    EXPECT_EQ(vga.dac[12], rgb(7, 7, 7));
    EXPECT_EQ(vga.dac[13], rgb(18, 18, 18));
    EXPECT_EQ(vga.dac[14], rgb(63, 0, 0));  // past the count
}

TEST(VideoBios, BlinkOrBrightBackgroundAndBorder) {
    test::TestMachine t;
    const pc::Vga& vga = t.machine.vga();
    call10(0x1003, 0);
    EXPECT_FALSE(vga.blinkEnabled);
    call10(0x1003, 7);  // neither choice: kept
    EXPECT_FALSE(vga.blinkEnabled);
    call10(0x1003, 1);
    EXPECT_TRUE(vga.blinkEnabled);
    call10(0x0B00, 0x0004);
    EXPECT_EQ(vga.overscan, 4);
    // BL is 0 here, so taking this call for a border colour would turn the 4 into 0.
    call10(0x0B00, 0x0100);  // BH = 1: a graphics palette, not the border
    EXPECT_EQ(vga.overscan, 4);
}

TEST(VideoBios, ScreenOffKeepsTextMemoryAndOnComesBack) {
    test::TestMachine t;
    pc::pokeb(0xB800, 0, 'X');
    EXPECT_EQ(call10(0x1201, 0x36).h.al, 0x12);
    EXPECT_FALSE(t.machine.vga().screenOn);
    // Switching the screen off hides the picture only. The cell is still there to be read.
    EXPECT_EQ(t.charAt(1, 1), 'X');
    EXPECT_EQ(call10(0x1200, 0x36).h.al, 0x12);
    EXPECT_TRUE(t.machine.vga().screenOn);
    EXPECT_EQ(call10(0x1207, 0x36).x.ax, 0x1207);  // no such switch
}

}  // namespace

// The BIOS works the DAC through its ports, as a PC's does: what a call sets, the ports read
// back, and what the ports set, a call reads, including blocks that wrap past 255 and the
// grey-scale sum.
namespace {

using videotest::call10;

pc::Rgb6 readThroughPorts(uint8_t index) {
    pc::outportb(0x3C7, index);
    const uint8_t red = pc::inportb(0x3C9), green = pc::inportb(0x3C9);
    return rgb(red, green, pc::inportb(0x3C9));
}

void writeThroughPorts(uint8_t index, pc::Rgb6 c) {
    pc::outportb(0x3C8, index);
    for (uint8_t v : {c.red, c.green, c.blue}) pc::outportb(0x3C9, v);
}

TEST(VideoBiosThroughPorts, CallsAndPortsWorkOneDac) {
    test::TestMachine t;
    call10(0x1010, 0x0039, 0x2AFF, 0x4100);
    EXPECT_EQ(readThroughPorts(0x39), rgb(1, 42, 63));

    writeThroughPorts(0x40, rgb(5, 6, 7));
    const pc::REGS r = call10(0x1015, 0x0040);
    EXPECT_EQ(rgb(r.h.dh, r.h.ch, r.h.cl), rgb(5, 6, 7));
    // The DAC's state port tells what the BIOS last did with it: read (3), or write (0).
    EXPECT_EQ(pc::inportb(0x3C7), 3);
    call10(0x1010, 0x0041);
    EXPECT_EQ(pc::inportb(0x3C7), 0);

    const pc::FarAddress table = pc::farmalloc(3 * 3);
    for (uint32_t i = 0; i < 9; ++i) pc::pokeb(table + i, static_cast<uint8_t>(20 + i));
    pc::REGS block{};
    block.x.ax = 0x1012;
    block.x.bx = 255;
    block.x.cx = 3;
    block.x.es = table.segment;
    block.x.dx = table.offset;
    call10(block);
    EXPECT_EQ(readThroughPorts(255), rgb(20, 21, 22));
    EXPECT_EQ(readThroughPorts(0), rgb(23, 24, 25));
    EXPECT_EQ(readThroughPorts(1), rgb(26, 27, 28));

    writeThroughPorts(2, rgb(63, 0, 0));
    pc::REGS grey{};
    grey.x.ax = 0x101B;
    grey.x.bx = 2;
    grey.x.cx = 1;
    call10(grey);
    EXPECT_EQ(readThroughPorts(2), rgb(19, 19, 19));
    EXPECT_EQ(readThroughPorts(3), rgb(0, 42, 42)) << "past the count";
}

// The DAC mask (0x3C6) picks the bits of a colour number the DAC looks at: all of them after a
// mode set; the BIOS sets and reads it (AX = 0x1018, 0x1019) through the same port, and the
// screen shows the masked entry.
TEST(VideoBiosThroughPorts, TheDacMaskChoosesTheEntryAColourShows) {
    test::TestMachine t;
    EXPECT_EQ(pc::inportb(0x3C6), 0xFF);
    writeThroughPorts(0x07, rgb(1, 2, 3));
    writeThroughPorts(0x03, rgb(4, 5, 6));
    const pc::Vga& vga = t.machine.vga();
    EXPECT_EQ(vga.textColour(7), rgb(1, 2, 3));

    pc::outportb(0x3C6, 0x03);
    EXPECT_EQ(call10(0x1019).h.bl, 0x03);
    EXPECT_EQ(vga.textColour(7), rgb(4, 5, 6)) << "entry 7 & 3";
    EXPECT_EQ(readThroughPorts(0x07), rgb(1, 2, 3)) << "the table itself is not masked";

    call10(0x1018, 0x00F0);
    EXPECT_EQ(pc::inportb(0x3C6), 0xF0);
    EXPECT_EQ(vga.textColour(7), rgb(0, 0, 0)) << "entry 0";

    call10(0x0003);  // a mode set
    EXPECT_EQ(pc::inportb(0x3C6), 0xFF);
}

}  // namespace
