// SPDX-License-Identifier: GPL-2.0-or-later
// Setting a text mode, and the geometry that follows the scan lines and the character height.

#include <algorithm>

#include "pc/machine.h"
#include "pc/video_bios_blocks.h"

namespace pc {
namespace {

constexpr uint32_t kBda = bda::kSegment * 16u;
constexpr uint16_t kActivePage = 0x62;
constexpr uint16_t kPageStart = 0x4E;
constexpr uint16_t kModeControl = 0x65;   // the CGA mode select register's last value
constexpr uint16_t kVideoControl = 0x87;  // bit 7: the last mode set kept the screen

void put8(Machine& m, uint16_t offset, unsigned value) {
    m.memory().write8(kBda + offset, static_cast<uint8_t>(value));
}
void put16(Machine& m, uint16_t offset, unsigned value) {
    put8(m, offset, value & 0xFF);
    put8(m, static_cast<uint16_t>(offset + 1), value >> 8);
}

uint8_t videoFlagsFor(int scanLines, bool monochrome) {
    const uint8_t lines = scanLines == 400 ? 0x10 : scanLines == 200 ? 0x80 : 0x00;
    return static_cast<uint8_t>(0x01 | lines | (monochrome ? 0x04 : 0x00));
}

// The data area and the console window after the rows or columns changed. The page size is the
// mode's own, set with the mode: a font that changes the rows leaves it (1000h in 80x50 too).
void publishGeometry(Machine& m) {
    Vga& vga = m.vga();
    put16(m, bda::kColumns, static_cast<unsigned>(vga.columns));
    put8(m, bda::kRowsMinusOne, static_cast<unsigned>(vga.rows - 1));
    put16(m, bda::kCharHeight, static_cast<unsigned>(vga.charHeight));
    ConsoleState& console = m.console();
    console.winLeft = 1;
    console.winTop = 1;
    console.winRight = vga.columns;
    console.winBottom = vga.rows;
}

void showUnderline(Vga& vga) {
    const CursorLines underline = underlineCursor(vga.charHeight);
    vga.cursorStart = underline.start;
    vga.cursorEnd = underline.end;
}

}  // namespace

bool setVideoMode(Machine& m, uint8_t modeAndFlags) {
    const uint8_t mode = modeAndFlags & 0x7F;
    const bool keepScreen = (modeAndFlags & 0x80) != 0;
    if (mode > 3 && mode != 7) return false;

    Vga& vga = m.vga();
    const bool monochrome = mode == 7;
    vga.videoMode = mode;
    vga.columns = mode < 2 ? 40 : 80;
    // A plain colour adapter has no scan-line choice; its cells are shown with the 8x16 font.
    vga.scanLines = m.profile().vga ? vga.nextScanLines : 400;
    if (monochrome && vga.scanLines == 200) vga.scanLines = 350;
    vga.charHeight = vga.scanLines == 200 ? 8 : vga.scanLines == 350 ? 14 : 16;
    vga.rows = vga.scanLines / vga.charHeight;
    if (vga.charHeight == 8) {
        loadRomFont8x8(vga, 0);
    } else {
        loadRomFont8x16(vga, 0, vga.charHeight);
    }
    loadDefaultColours(vga);
    vga.blinkEnabled = true;
    vga.screenOn = true;
    // The controller shows the mode's own underline; the data area holds the colour adapter's
    // 8-line shape, as the VGA BIOS leaves it.
    showUnderline(vga);

    put8(m, bda::kVideoMode, mode);
    put16(m, kPageStart, 0);
    put8(m, kActivePage, 0);
    put16(m, bda::kCrtcPort, monochrome ? 0x3B4 : 0x3D4);
    static constexpr uint8_t kModeControlValues[4] = {0x2C, 0x28, 0x2D, 0x29};
    put8(m, kModeControl, monochrome ? 0x29 : kModeControlValues[mode]);
    const uint8_t control = m.memory().read8(kBda + kVideoControl);
    put8(m, kVideoControl, keepScreen ? (control | 0x80) : (control & 0x7F));
    put8(m, bda::kVideoFlags, videoFlagsFor(vga.scanLines, monochrome));
    put16(m, bda::kPageSize, static_cast<unsigned>(vga.columns * vga.rows * 2 + 255) & ~255u);
    publishGeometry(m);
    put16(m, bda::kCursorShape, 0x0607);
    for (int page = 0; page < 8; ++page) setCursorPosition(m, page, 0, 0);

    if (!keepScreen) {
        // The whole 32 KiB of text memory: every page blank.
        const uint32_t base = vga.textSegment() * 16u;
        for (uint32_t i = 0; i < 0x8000; i += 2) {
            m.write8(base + i, ' ');
            m.write8(base + i + 1, 0x07);
        }
    }
    m.markScreenChanged();
    return true;
}

void applyCharHeight(Machine& m, int height) {
    Vga& vga = m.vga();
    vga.charHeight = height;
    vga.rows = std::clamp(vga.scanLines / height, 1, 256);
    // The cursor becomes the new height's underline unless it is switched off; the shape in the
    // data area stays as it was.
    if ((vga.cursorStart & 0x20) == 0) showUnderline(vga);
    publishGeometry(m);
    const CursorPosition cursor = cursorPosition(m);
    setCursorPosition(m, 0, std::min(cursor.column, vga.columns - 1),
                      std::min(cursor.row, vga.rows - 1));
    m.markScreenChanged();
}

}  // namespace pc
