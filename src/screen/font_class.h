// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's screen font in the VGA character generator, and the adapter's own font back.
// Decides once, at construction, whether there is a VGA; without one every font operation
// does nothing.

#include <cstdint>

#include "pc/api/far_address.h"

class FontClass {
  public:
    // Asks the video BIOS for the display combination. Without a VGA it says so on the console,
    // waits for a key and tells the palette fades to stay idle. With one it takes the memory
    // the font loads need, and ends the program through outOfMemory when there is none.
    FontClass();
    FontClass(const FontClass&) = delete;
    FontClass& operator=(const FontClass&) = delete;

    // Loads the glyphs of codes 0-254 from `table` (`height` bytes a glyph, glyph k at
    // height * k) into font block 0; code 255 keeps its glyph. The rows follow the height.
    void loadFont(const uint8_t* table, uint8_t height);
    void loadFont16(const uint8_t* table);
    // Loads the first glyph of `table` as the glyph of code 1.
    void loadGlyphOne(const uint8_t* table, uint8_t height);
    // Puts the adapter's built-in 8x16 font back into block 0.
    void restoreRomFont();

    int16_t vgaPresent = 0;  // 1 when the BIOS answered the display-combination call

  private:
    void loadGlyphs(const uint8_t* table, uint8_t height, uint16_t count, uint16_t firstCode);
    // At least `bytes` of glyphBlock_; outOfMemory when they cannot be had.
    void reserveGlyphBlock(uint32_t bytes);

    // Machine memory the BIOS reads the glyphs from, kept for the next load. It is not given
    // back: the one FontClass lives as long as the program.
    pc::FarAddress glyphBlock_{};
    uint32_t glyphBlockBytes_ = 0;
};
