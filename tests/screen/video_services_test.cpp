// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/video_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen_fixture.h"

namespace {

using screen_test::ScreenTest;

// Checks the colour, palette and adapter services by two routes: the video BIOS calls they issue
// and the state those calls leave in the emulated VGA. The fixture records interrupts from
// construction on, and its helpers turn the log into register-and-shade pairs that compare in one
// step. Reading the writes also empties the log, so a test that uses them runs a service, collects
// its writes, then runs the next. Shades have 6-bit components, 0 to 63.
struct Shade {
    uint8_t red, green, blue;
    friend bool operator==(Shade, Shade) = default;
};

// One AX = 0x1010 call: the register and the shade written.
struct DacWrite {
    // Holds the whole of BX rather than its low byte, so a stray value in BH makes a comparison
    // fail.
    uint16_t dacRegister;
    Shade shade;
    friend bool operator==(DacWrite, DacWrite) = default;
};

// Colour k's DAC register and standard shade.
struct Standard {
    // The colour number is what the services take; the DAC register is where the write must land,
    // and the two differ for 6 and for 8 to 15.
    int colour;
    uint8_t dacRegister;
    Shade shade;
};
// Colours 1 to 5 and 7 use the register of their own number, brown uses 0x14, and 8 to 15 sit at
// 0x30 plus the colour, so 12 is at 0x3C. Colour 0 has no row, which lets the restore test check
// that register 0 is left alone.
const Standard kStandards[] = {
    {1, 0x01, {0, 0, 42}},    {2, 0x02, {0, 42, 0}},    {3, 0x03, {0, 42, 42}},
    {4, 0x04, {42, 0, 0}},    {5, 0x05, {42, 0, 42}},   {6, 0x14, {42, 21, 0}},
    {7, 0x07, {42, 42, 42}},  {8, 0x38, {21, 21, 21}},  {9, 0x39, {21, 21, 63}},
    {10, 0x3A, {21, 63, 21}}, {11, 0x3B, {21, 63, 63}}, {12, 0x3C, {63, 21, 21}},
    {13, 0x3D, {63, 21, 63}}, {14, 0x3E, {63, 63, 21}}, {15, 0x3F, {63, 63, 63}},
};

class VideoServicesTest : public ScreenTest {
  protected:
    // Recording has to be on before a test makes its first call, since the log is the only source
    // for the write checks.
    VideoServicesTest() { machine().recordInterrupts = true; }

    // Every video BIOS call so far must be AX = 0x1010; returns what they wrote.
    std::vector<DacWrite> dacWrites() {
        std::vector<DacWrite> writes;
        for (const pc::REGS& r : videoCalls()) {
            // A mismatch is reported without stopping, so the remaining calls are still decoded.
            EXPECT_EQ(r.x.ax, 0x1010);
            // The call carries the register in BX, red in DH, green in CH and blue in CL.
            writes.push_back({r.x.bx, {r.h.dh, r.h.ch, r.h.cl}});
        }
        // Without this, the next batch would still contain these writes and the size checks would
        // fail.
        machine().interrupts.clear();
        return writes;
    }
    // Reads what the DAC now holds, which shows that the recorded call took effect.
    Shade dacShade(int dacRegister) {
        const pc::Rgb6 c = vga().dac[dacRegister];
        return {c.red, c.green, c.blue};
    }
};

TEST_F(VideoServicesTest, RampOfBlueRunsFortyThreeStepsEachWay) {
    rampColourUp(1);
    const std::vector<DacWrite> up = dacWrites();
    rampColourDown(1);
    const std::vector<DacWrite> down = dacWrites();

    ASSERT_EQ(up.size(), 43u);
    ASSERT_EQ(down.size(), 43u);
    for (int i = 0; i <= 42; ++i) {
        const DacWrite expected{1, {0, 0, static_cast<uint8_t>(i)}};
        EXPECT_EQ(up[i], expected) << i;
        // The way down mirrors the way up: down[0] is the full 42 and down[42] is black.
        EXPECT_EQ(down[42 - i], expected) << i;
    }
    EXPECT_EQ(dacShade(1), (Shade{0, 0, 0}));
}

TEST_F(VideoServicesTest, RampsFollowTheStandardShadeByHalvesAndThirds) {
    rampColourUp(9);
    const std::vector<DacWrite> lightBlue = dacWrites();
    ASSERT_EQ(lightBlue.size(), 64u);
    // The strongest component counts the steps and the others follow by truncated division: at
    // step 31 of light blue, 31 / 3 gives 10.
    EXPECT_EQ(lightBlue[31], (DacWrite{0x39, {10, 10, 31}}));
    EXPECT_EQ(lightBlue[63], (DacWrite{0x39, {21, 21, 63}}));

    rampColourUp(6);
    const std::vector<DacWrite> brown = dacWrites();
    ASSERT_EQ(brown.size(), 43u);
    // Brown's green is half its red, truncated, so it moves only on every second step: red 1 gives
    // 0, red 2 and 3 both give 1.
    const Shade brownStart[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(brown[i], (DacWrite{0x14, brownStart[i]})) << i;
    EXPECT_EQ(brown[42], (DacWrite{0x14, {42, 21, 0}}));

    rampColourDown(13);
    const std::vector<DacWrite> magenta = dacWrites();
    ASSERT_EQ(magenta.size(), 64u);
    EXPECT_EQ(magenta[0], (DacWrite{0x3D, {63, 21, 63}}));
    // One step before the end the level is 1, and green's third of it has already truncated to 0.
    EXPECT_EQ(magenta[62], (DacWrite{0x3D, {1, 0, 1}}));
    EXPECT_EQ(magenta[63], (DacWrite{0x3D, {0, 0, 0}}));

    rampColourUp(8);
    const std::vector<DacWrite> grey = dacWrites();
    ASSERT_EQ(grey.size(), 43u);
    EXPECT_EQ(grey[41], (DacWrite{0x38, {20, 20, 20}}));
}

TEST_F(VideoServicesTest, RampsIgnoreColoursOutsideOneToFifteen) {
    for (int colour : {0, 16, -1, 255}) {
        rampColourUp(colour);
        rampColourDown(colour);
        setColourRgb(colour, 1, 2, 3);
        // The log is never emptied in this loop, so one call from any of the three services fails
        // every later check too.
        EXPECT_TRUE(videoCalls().empty()) << colour;
    }
}

TEST_F(VideoServicesTest, DownThenUpEndsAtTheStandardShadeOfEveryColour) {
    for (const Standard& s : kStandards) {
        // Starts from a shade that is no colour's standard, so the end result cannot come from
        // what the register held before.
        vga().dac[s.dacRegister] = {5, 60, 33};
        rampColourDown(s.colour);
        EXPECT_EQ(dacShade(s.dacRegister), (Shade{0, 0, 0})) << s.colour;
        rampColourUp(s.colour);
        EXPECT_EQ(dacShade(s.dacRegister), s.shade) << s.colour;
        const std::vector<DacWrite> writes = dacWrites();
        // Both directions together: 2 x 43 steps where the strongest component peaks at 42 or
        // less, 2 x 64 where it peaks at 63.
        ASSERT_EQ(writes.size(), s.colour <= 8 ? 86u : 128u) << s.colour;
        for (const DacWrite& w : writes) EXPECT_EQ(w.dacRegister, s.dacRegister) << s.colour;
    }
}

TEST_F(VideoServicesTest, SingleColourServices) {
    // blackenColour maps 6 and 8-15 through the colour table, anything else is the register.
    const std::pair<int, uint16_t> blacken[] = {{6, 0x14}, {8, 0x38}, {15, 0x3F},
                                                {3, 0x03}, {0, 0x00}, {200, 200}};
    for (auto [colour, dacRegister] : blacken) {
        // A non-black start makes the later black check prove that the call changed the register.
        vga().dac[dacRegister & 0xFF] = {30, 30, 30};
        blackenColour(colour);
        EXPECT_EQ(dacWrites(), (std::vector<DacWrite>{{dacRegister, {0, 0, 0}}})) << colour;
        EXPECT_EQ(dacShade(dacRegister & 0xFF), (Shade{0, 0, 0})) << colour;
    }

    setColourRgb(12, 1, 2, 3);
    EXPECT_EQ(dacWrites(), (std::vector<DacWrite>{{0x3C, {1, 2, 3}}}));
    EXPECT_EQ(dacShade(0x3C), (Shade{1, 2, 3}));

    // Register 0 gets a shade of its own, which must survive the restore of the other fifteen.
    vga().dac[0] = {7, 8, 9};
    for (const Standard& s : kStandards) vga().dac[s.dacRegister] = {1, 1, 1};
    restoreTextColours();
    EXPECT_EQ(dacWrites().size(), 15u);
    for (const Standard& s : kStandards) EXPECT_EQ(dacShade(s.dacRegister), s.shade) << s.colour;
    EXPECT_EQ(dacShade(0), (Shade{7, 8, 9}));
}

TEST_F(VideoServicesTest, BlueRampsRunFortyThreeStepsOnRegisterOne) {
    struct Ramp {
        std::string name;
        std::function<void()> run;
        // Each pair of ramps shares one formula and differs only in the direction of i.
        bool away;                         // i from 0 up to 42, or back down
        std::function<Shade(uint8_t)> at;  // the shade of step i
    };
    const Ramp ramps[] = {
        {"blue to cyan", rampBlueToCyan, true,
         [](uint8_t i) {
             return Shade{0, i, 42};
         }},
        {"cyan to blue", rampCyanToBlue, false,
         [](uint8_t i) {
             return Shade{0, i, 42};
         }},
        {"blue to red", rampBlueToRed, true,
         [](uint8_t i) {
             return Shade{i, 0, static_cast<uint8_t>(42 - i)};
         }},
        {"red to blue", rampRedToBlue, false,
         [](uint8_t i) {
             return Shade{i, 0, static_cast<uint8_t>(42 - i)};
         }},
        {"blue to magenta", rampBlueToMagenta, true,
         [](uint8_t i) {
             return Shade{i, 0, 42};
         }},
        {"magenta to blue", rampMagentaToBlue, false,
         [](uint8_t i) {
             return Shade{i, 0, 42};
         }},
    };
    for (const Ramp& ramp : ramps) {
        ramp.run();
        const std::vector<DacWrite> writes = dacWrites();
        ASSERT_EQ(writes.size(), 43u) << ramp.name;
        for (int step = 0; step <= 42; ++step) {
            // Turns the write's position into i: for red to blue, step 0 is i = 42, which is pure
            // red, and step 42 is i = 0, pure blue.
            const uint8_t i = static_cast<uint8_t>(ramp.away ? step : 42 - step);
            EXPECT_EQ(writes[step], (DacWrite{1, ramp.at(i)})) << ramp.name << " step " << step;
        }
        EXPECT_EQ(dacShade(1), ramp.at(ramp.away ? 42 : 0)) << ramp.name;
    }
}

TEST_F(VideoServicesTest, PaletteRegistersTravelThroughSeventeenByteBuffers) {
    uint8_t buffer[17] = {};
    // Reading comes first, while the registers still hold the defaults that the write below
    // replaces.
    readPaletteRegisters(buffer);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(buffer[i], vga().palette[i]) << i;
    EXPECT_EQ(buffer[6], 0x14);  // the mode-3 defaults
    EXPECT_EQ(buffer[16], vga().overscan);

    uint8_t mine[17];
    // Seventeen different values, 0x3F down to 0x2F, so a shifted or swapped byte shows up. The
    // last one is the overscan colour.
    for (int i = 0; i < 17; ++i) mine[i] = static_cast<uint8_t>(0x3F - i);
    setPaletteRegisters(mine);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(vga().palette[i], mine[i]) << i;
    EXPECT_EQ(vga().overscan, mine[16]);

    const std::vector<pc::REGS> calls = videoCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].x.ax, 0x1009);
    EXPECT_EQ(calls[1].x.ax, 0x1002);
    // Both calls pass the buffer as a far pointer in ES:DX.
    for (const pc::REGS& r : calls) EXPECT_FALSE((pc::FarAddress{r.x.es, r.x.dx}).isNull());
}

TEST_F(VideoServicesTest, AdapterSwitches) {
    struct Case {
        std::string name;
        std::function<void()> call;
        // The registers expected at the call; a cx of 0 means CX is not checked.
        uint16_t ax, bx, cx;
        std::function<bool(const pc::Vga&)> effect;
    };
    // Order matters: blink is switched off before it is switched on, and the screen likewise, so
    // the second of each pair has a change to show.
    const Case cases[] = {
        {"setBorderColour", [] { setBorderColour(5); }, 0x0B00, 0x0005, 0,
         [](const pc::Vga& v) { return v.overscan == 5; }},
        {"selectBrightBackground", selectBrightBackground, 0x1003, 0x0000, 0,
         [](const pc::Vga& v) { return !v.blinkEnabled; }},
        {"selectBlink", selectBlink, 0x1003, 0x0001, 0,
         [](const pc::Vga& v) { return v.blinkEnabled; }},
        {"screenOff", screenOff, 0x1201, 0x0036, 0, [](const pc::Vga& v) { return !v.screenOn; }},
        {"screenOn", screenOn, 0x1200, 0x0036, 0, [](const pc::Vga& v) { return v.screenOn; }},
        {"greyScaleDac", greyScaleDac, 0x101B, 0x0000, 255,
         [](const pc::Vga& v) {
             const pc::Rgb6 blue = v.dac[1], last = v.dac[255];
             // Equal components mean grey, and the non-zero test rules out a register that was
             // merely blackened. The count of 255 starting at register 0 ends at 254, so register
             // 255 must keep its blue.
             return blue.red == blue.green && blue.green == blue.blue && blue.blue != 0 &&
                    last == pc::Rgb6{0, 0, 63};
         }},
    };
    vga().dac[255] = {0, 0, 63};  // outside the grey-scale range: stays blue
    for (const Case& c : cases) {
        c.call();
        const std::vector<pc::REGS> calls = videoCalls();
        // Emptied for each case, so the size check below counts only this case's calls.
        machine().interrupts.clear();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].x.ax, c.ax) << c.name;
        EXPECT_EQ(calls[0].x.bx, c.bx) << c.name;
        if (c.cx) {
            EXPECT_EQ(calls[0].x.cx, c.cx) << c.name;
        }
        EXPECT_TRUE(c.effect(vga())) << c.name;
    }
}

}  // namespace
