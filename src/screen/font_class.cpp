// SPDX-License-Identifier: GPL-2.0-or-later
#include "screen/font_class.h"

#include "pc/api/conio.h"
#include "pc/api/dos.h"
#include "screen/vga_missing.h"
#include "ui/primitives.h"

namespace {
constexpr int kVideoBios = 0x10;
constexpr uint16_t kReadDisplayCombination = 0x1A00;
constexpr uint8_t kDisplayCombinationSupported = 0x1A;
constexpr uint16_t kLoadUserFont = 0x1110;
constexpr uint16_t kLoadRomFont8x16 = 0x1114;
constexpr uint16_t kGlyphsBelow255 = 255;  // code 255 keeps the adapter's glyph
constexpr uint8_t kProgramFontHeight = 16;
}  // namespace

FontClass::FontClass() {
    pc::REGS regs{};
    regs.x.ax = kReadDisplayCombination;
    pc::int86(kVideoBios, &regs, &regs);
    vgaPresent = regs.h.al == kDisplayCombinationSupported ? 1 : 0;
    vgaMissing = vgaPresent ? 0 : 1;
    if (!vgaPresent) {
        pc::cprintf(
            "FontClass: Sorry, this requires atleast a VGA! Press any key to continue...\n\r");
        pc::getch();
        return;
    }
    // Had now, at the start: a PC short of memory ends the run before anything on its screen
    // has changed, not with the form drawn in the title's mode and font.
    reserveGlyphBlock(static_cast<uint32_t>(kGlyphsBelow255) * kProgramFontHeight);
}

void FontClass::loadFont(const uint8_t* table, uint8_t height) {
    loadGlyphs(table, height, kGlyphsBelow255, 0);
}

void FontClass::loadFont16(const uint8_t* table) {
    loadFont(table, 16);
}

void FontClass::loadGlyphOne(const uint8_t* table, uint8_t height) {
    loadGlyphs(table, height, 1, 1);
}

void FontClass::restoreRomFont() {
    if (!vgaPresent) return;
    pc::REGS regs{};
    regs.x.ax = kLoadRomFont8x16;
    regs.h.bl = 0;
    pc::int86(kVideoBios, &regs, &regs);
}

void FontClass::loadGlyphs(const uint8_t* table, uint8_t height, uint16_t count,
                           uint16_t firstCode) {
    if (!vgaPresent) return;
    // The BIOS reads the glyphs from machine memory, so the table is copied there first.
    const uint32_t bytes = static_cast<uint32_t>(count) * height;
    reserveGlyphBlock(bytes);
    pc::copyToFar(glyphBlock_, table, bytes);

    pc::REGS regs{};
    regs.x.ax = kLoadUserFont;
    regs.x.cx = count;
    regs.x.dx = firstCode;
    regs.h.bl = 0;  // font block 0
    regs.h.bh = height;
    regs.x.es = glyphBlock_.segment;
    regs.x.bp = glyphBlock_.offset;
    pc::int86(kVideoBios, &regs, &regs);
}

void FontClass::reserveGlyphBlock(uint32_t bytes) {
    if (bytes <= glyphBlockBytes_) return;
    if (!glyphBlock_.isNull()) pc::farfree(glyphBlock_);
    glyphBlock_ = pc::farmalloc(bytes);
    if (glyphBlock_.isNull()) outOfMemory();  // ends the run
    glyphBlockBytes_ = bytes;
}
