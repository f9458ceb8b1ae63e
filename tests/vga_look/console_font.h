// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A Linux console font (PSF version 1, gzipped) read straight from Debian's files, so that the
// pictures are checked against the PC's shapes and not against our own conversion of them.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace look {

struct ConsoleFont {
    int height = 0;
    std::vector<uint8_t> glyphs;  // glyph k at k * height, bit 7 the leftmost dot
    const uint8_t* glyph(uint8_t code) const { return &glyphs[static_cast<size_t>(code * height)]; }
};

// Empty glyphs when the file cannot be read as PSF 1.
inline ConsoleFont readConsoleFont(const std::string& name) {
    ConsoleFont font;
    gzFile file = gzopen((std::string(KVX_CONSOLE_FONTS) + "/" + name).c_str(), "rb");
    if (!file) return font;
    uint8_t header[4] = {};
    if (gzread(file, header, 4) == 4 && header[0] == 0x36 && header[1] == 0x04) {
        font.height = header[3];
        font.glyphs.resize(static_cast<size_t>(256 * font.height));
        const int want = static_cast<int>(font.glyphs.size());
        if (gzread(file, font.glyphs.data(), static_cast<unsigned>(want)) != want) {
            font.glyphs.clear();
        }
    }
    gzclose(file);
    return font;
}

}  // namespace look
