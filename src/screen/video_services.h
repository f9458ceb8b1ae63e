// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Colour effects and adapter switches through the video BIOS (int 0x10). They work on one DAC
// register at a time, neither read the colour table nor wait for the retrace.

#include <cstdint>

// Text colour 1-15 from black up to its standard shade (43 steps for 1-8, 64 for 9-15), or
// back down to black. Other colour numbers do nothing.
void rampColourUp(int colour);
void rampColourDown(int colour);

// Colour's DAC register to black; a number outside the colour table names the register itself.
void blackenColour(int colour);
// Colours 1-15 back to their standard shades; colour 0 untouched.
void restoreTextColours();
// One colour (1-15) to the given shade; other colour numbers change nothing.
void setColourRgb(int colour, uint8_t red, uint8_t green, uint8_t blue);

// Colour 1 between blue and cyan, red or magenta, in 43 steps.
void rampBlueToCyan();
void rampCyanToBlue();
void rampBlueToRed();
void rampRedToBlue();
void rampBlueToMagenta();
void rampMagentaToBlue();

// The 16 attribute palette registers and the overscan register, 17 bytes.
void readPaletteRegisters(uint8_t* buffer17);
void setPaletteRegisters(const uint8_t* buffer17);

// DAC registers 0-254 summed to grey.
void greyScaleDac();
void setBorderColour(int colour);
// Attribute bit 7: bright background colours, or blinking.
void selectBrightBackground();
void selectBlink();
// Video refresh off (screen blank, contents kept) and on again.
void screenOff();
void screenOn();
