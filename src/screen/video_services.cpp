// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/video_services.h"

#include "pc/api/dos.h"
#include "screen/text_colour_shades.h"

namespace {

// Changes colours and adapter switches by filling a register set and calling the video BIOS. The
// colour functions find a DAC register and shade through textColourShade and end in
// setDacRegister, one BIOS call per register. Ramps repeat that for each step and add no delay of
// their own. Palette register transfers go through a temporary block of machine memory, and
// nothing is remembered between calls.
constexpr int kVideoBios = 0x10;
constexpr uint8_t kBlueRegister = 1;
constexpr uint8_t kBlueLevel = 42;

void callVideoBios(pc::REGS& regs) {
    pc::int86(kVideoBios, &regs, &regs);
}

void setDacRegister(uint16_t dacRegister, uint8_t red, uint8_t green, uint8_t blue) {
    pc::REGS regs{};
    regs.x.ax = 0x1010;
    regs.x.bx = dacRegister;
    regs.h.dh = red;
    regs.h.ch = green;
    regs.h.cl = blue;
    callVideoBios(regs);
}

// The top of a ramp: the brightest component of the colour's standard shade.
uint8_t rampTop(int colour) {
    // Colour 8 belongs to the lower group although its components are 21: they never equal the top
    // of 42, so it climbs at half rate and ends at 21.
    return colour <= 8 ? 42 : 63;
}

// Step `i` of a ramp towards `standard`: full components follow i, the 21s of the dark and
// bright greys and browns follow it at a half or a third.
uint8_t rampComponent(uint8_t standard, uint8_t top, int i) {
    if (standard == 0) return 0;
    if (standard == top) return static_cast<uint8_t>(i);
    // The division lands exactly on 21 at the last step: 42 / 2 for colour 6's green, 63 / 3 for
    // colour 9's red. In between it rounds down, so step 41 of colour 6 gives 20.
    return static_cast<uint8_t>(top == 42 ? i / 2 : i / 3);
}

void rampStep(int colour, int i) {
    // The lookup is dereferenced unchecked, so callers must first make sure the colour is 1-15.
    const TextColourShade& shade = *textColourShade(colour);
    const uint8_t top = rampTop(colour);
    setDacRegister(shade.dacRegister, rampComponent(shade.red, top, i),
                   rampComponent(shade.green, top, i), rampComponent(shade.blue, top, i));
}

struct Components {
    uint8_t red, green, blue;
};

// Colour 1 through the shades i = 0-42 of `shade` (away from blue), or 42-0 (back to blue).
template <typename Shade>
void rampBlue(bool away, Shade shade) {
    // Both ends are included, which makes 43 steps and leaves the register exactly on the final
    // shade.
    for (int step = 0; step <= kBlueLevel; ++step) {
        const int i = away ? step : kBlueLevel - step;
        const auto [red, green, blue] = shade(static_cast<uint8_t>(i));
        setDacRegister(kBlueRegister, red, green, blue);
    }
}

// Step 0 is the standard blue 0, 0, 42 and step 42 the standard cyan 0, 42, 42.
Components toCyan(uint8_t i) {
    return {0, i, kBlueLevel};
}
// Blue falls as red rises, so the two always add up to 42: step 10 gives 10, 0, 32.
Components toRed(uint8_t i) {
    return {i, 0, static_cast<uint8_t>(kBlueLevel - i)};
}
Components toMagenta(uint8_t i) {
    return {i, 0, kBlueLevel};
}

// Attribute palette calls that pass a 17-byte buffer at ES:DX in machine memory.
constexpr uint32_t kPaletteBufferBytes = 17;

// A null pointer skips the copy in that direction; each caller passes just one of the two.
void paletteBufferCall(uint16_t ax, uint8_t* readInto, const uint8_t* writeFrom) {
    const pc::FarAddress block = pc::farmalloc(kPaletteBufferBytes);
    // Without memory the BIOS call is skipped, and a buffer meant for reading keeps its old
    // contents.
    if (block.isNull()) return;
    if (writeFrom) pc::copyToFar(block, writeFrom, kPaletteBufferBytes);
    pc::REGS regs{};
    regs.x.ax = ax;
    regs.x.es = block.segment;
    regs.x.dx = block.offset;
    callVideoBios(regs);
    // The block holds the answer only after the call, and must be copied out before it is freed.
    if (readInto) pc::copyFromFar(readInto, block, kPaletteBufferBytes);
    pc::farfree(block);
}

void simpleCall(uint16_t ax, uint16_t bx) {
    pc::REGS regs{};
    regs.x.ax = ax;
    regs.x.bx = bx;
    callVideoBios(regs);
}

}  // namespace

void rampColourUp(int colour) {
    // Rejects numbers outside 1-15 before rampStep dereferences the lookup.
    if (!textColourShade(colour)) return;
    for (int i = 0; i <= rampTop(colour); ++i) rampStep(colour, i);
}

void rampColourDown(int colour) {
    if (!textColourShade(colour)) return;
    for (int i = rampTop(colour); i >= 0; --i) rampStep(colour, i);
}

void blackenColour(int colour) {
    // Colours 1-5 and 7 sit in the DAC register of the same number, so only the others need the
    // table: 6 becomes 0x14 and 8 becomes 0x38. Any other number, 0 included, is used as the
    // register itself.
    const bool remapped = colour == 6 || (colour >= 8 && colour <= 15);
    const uint16_t dacRegister =
        remapped ? textColourShade(colour)->dacRegister : static_cast<uint16_t>(colour);
    setDacRegister(dacRegister, 0, 0, 0);
}

void restoreTextColours() {
    for (int colour = 1; colour <= 15; ++colour) {
        const TextColourShade& shade = *textColourShade(colour);
        setDacRegister(shade.dacRegister, shade.red, shade.green, shade.blue);
    }
}

void setColourRgb(int colour, uint8_t red, uint8_t green, uint8_t blue) {
    const TextColourShade* shade = textColourShade(colour);
    if (shade) setDacRegister(shade->dacRegister, red, green, blue);
}

void rampBlueToCyan() {
    rampBlue(true, toCyan);
}
void rampCyanToBlue() {
    rampBlue(false, toCyan);
}
void rampBlueToRed() {
    rampBlue(true, toRed);
}
void rampRedToBlue() {
    rampBlue(false, toRed);
}
void rampBlueToMagenta() {
    rampBlue(true, toMagenta);
}
void rampMagentaToBlue() {
    rampBlue(false, toMagenta);
}

void readPaletteRegisters(uint8_t* buffer17) {
    paletteBufferCall(0x1009, buffer17, nullptr);
}
void setPaletteRegisters(const uint8_t* buffer17) {
    paletteBufferCall(0x1002, nullptr, buffer17);
}

void greyScaleDac() {
    pc::REGS regs{};
    regs.x.ax = 0x101B;
    regs.x.bx = 0;
    regs.x.cx = 255;  // registers 0-254
    callVideoBios(regs);
}

void setBorderColour(int colour) {
    // The cast clears the high byte, BH, which must be 0 for this BIOS function to set the border.
    simpleCall(0x0B00, static_cast<uint8_t>(colour));
}
void selectBrightBackground() {
    simpleCall(0x1003, 0);
}
void selectBlink() {
    simpleCall(0x1003, 1);
}
void screenOff() {
    // The low byte of AX is the switch, 1 for off and 0 for on; 0x36 in BL selects the refresh
    // control.
    simpleCall(0x1201, 0x36);
}
void screenOn() {
    simpleCall(0x1200, 0x36);
}
