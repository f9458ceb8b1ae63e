// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/frame_renderer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "pc/machine.h"

namespace host {
namespace {

// Turns text memory and the VGA's state into a picture, and tells when and where that picture
// changes with the blink. geometryOf() gives the limited screen size that the drawing and the
// blink search share. renderScreen() makes a fresh image and has renderRows() fill it; a caller
// that keeps the image can call renderRows() alone for the band blinkingRows() reports. Cells are
// drawn first and the cursor last, over its cell. The phase comes from the frame number alone, so
// nothing is remembered between calls.
constexpr int kCellWidth = 9;
// The VGA counts frames for its blinking: the cursor shows for 8 frames of every 16, blinking
// text for 16 of every 32 (about 4.4 and 2.2 cycles a second at 70 frames a second).
constexpr int64_t kCursorCycleFrames = 16;
constexpr int64_t kBlinkCycleFrames = 32;

// C++ remainders keep the sign of the dividend, hence the second one: frame -1 in a cycle of 16
// becomes 15, in the second half.
bool inFirstHalf(int64_t frame, int64_t cycle) {
    return ((frame % cycle) + cycle) % cycle < cycle / 2;
}

// Scales 0-63 to 0-255 so that both ends are exact: 63 gives 255, and 32 gives 129 after
// truncation.
Pixel toPixel(pc::Rgb6 colour) {
    auto eightBits = [](uint8_t v) { return static_cast<uint8_t>((v & 0x3F) * 255 / 63); };
    return {eightBits(colour.red), eightBits(colour.green), eightBits(colour.blue)};
}

// The line-graphics characters carry their eighth dot into the ninth so that horizontal
// lines join from cell to cell; every other character has a blank ninth column.
bool repeatsEighthDot(uint8_t code) {
    return code >= 0xC0 && code <= 0xDF;
}

struct Geometry {
    int columns, rows, charHeight;
};

// The limits keep the image at least one cell in size and stop drawCell() from reading past a
// glyph's kGlyphBytes lines.
Geometry geometryOf(const pc::Vga& vga) {
    return {std::clamp(vga.columns, 1, 132), std::clamp(vga.rows, 1, 100),
            std::clamp(vga.charHeight, 1, pc::Vga::kGlyphBytes)};
}

void drawCell(Image& image, const pc::Vga& vga, const Geometry& g, int column, int row,
              uint8_t code, Pixel foreground, Pixel background) {
    const uint8_t* glyph = vga.glyph(code);
    const int left = column * kCellWidth, top = row * g.charHeight;
    for (int line = 0; line < g.charHeight; ++line) {
        const uint8_t bits = glyph[line];
        Pixel* out = &image.at(left, top + line);
        for (int dot = 0; dot < 8; ++dot)
            out[dot] = (bits & (0x80 >> dot)) ? foreground : background;
        // Bit 0 is the eighth dot, the rightmost one of the glyph.
        out[8] = repeatsEighthDot(code) && (bits & 1) ? foreground : background;
    }
}

// The cursor covers its scan lines across the whole cell in the cell's foreground colour.
void drawCursor(Image& image, const pc::Vga& vga, const Geometry& g, Pixel colour) {
    if (!vga.cursorVisible()) return;
    // A cursor off the grid would be written outside its row or the image.
    if (vga.cursorColumn < 0 || vga.cursorColumn >= g.columns || vga.cursorRow < 0 ||
        vga.cursorRow >= g.rows) {
        return;
    }
    const int first = vga.cursorStart & 0x1F;
    const int last = std::min(vga.cursorEnd & 0x1F, g.charHeight - 1);
    const int left = vga.cursorColumn * kCellWidth, top = vga.cursorRow * g.charHeight;
    for (int line = first; line <= last; ++line) {
        for (int dot = 0; dot < kCellWidth; ++dot) image.at(left + dot, top + line) = colour;
    }
}

// The driver's pointer: the cell's colours inverted, without blink or intensity.
uint8_t pointerAttribute(uint8_t attribute) {
    // For example, 0x1F becomes 0x17 and then 0x60: foreground 0 on background 6.
    return static_cast<uint8_t>((attribute & 0x77) ^ 0x77);
}

std::optional<Cell> pointerIf(const pc::Machine& machine, Pointer pointer) {
    return pointer == Pointer::Drawn ? pointerCell(machine) : std::nullopt;
}

}  // namespace

std::optional<Cell> pointerCell(const pc::Machine& machine) {
    const pc::MouseDevice& mouse = machine.mouse();
    const pc::Vga& vga = machine.vga();
    // Mouse positions count 8 units to a cell both ways, whatever the character height: x 325 is
    // column 40.
    const int column = mouse.x / 8, row = mouse.y / 8;
    // The exclusion area includes its edges and is compared in mouse units, not cells.
    const bool excluded = mouse.exclusionActive && mouse.x >= mouse.exclusionLeft &&
                          mouse.x <= mouse.exclusionRight && mouse.y >= mouse.exclusionTop &&
                          mouse.y <= mouse.exclusionBottom;
    const bool shown = mouse.installed && mouse.pointerLevel >= 0;
    if (!shown || excluded || column >= vga.columns || row >= vga.rows) return std::nullopt;
    return Cell{column, row};
}

bool cursorPhaseOn(int64_t frame) {
    return inFirstHalf(frame, kCursorCycleFrames);
}

// The two phases differ within a cycle: in frame 20 the cursor is on (20 % 16 = 4) while blinking
// text is hidden.
bool blinkPhaseOn(int64_t frame) {
    return inFirstHalf(frame, kBlinkCycleFrames);
}

bool screenBlinks(const pc::Machine& machine) {
    const auto [first, end] = blinkingRows(machine);
    return first < end;
}

// The result is one band, so still rows may lie inside it: a cursor on row 3 and blinking text on
// row 10 give {3, 11}. The cursor counts in either phase, because it will change in the next.
std::pair<int, int> blinkingRows(const pc::Machine& machine) {
    const pc::Vga& vga = machine.vga();
    if (!vga.screenOn) return {0, 0};
    const Geometry g = geometryOf(vga);
    // Starting with first above end lets min and max take the first row found, and leaves an empty
    // band when none is.
    int first = g.rows, end = 0;
    if (vga.cursorVisible() && vga.cursorRow >= 0 && vga.cursorRow < g.rows &&
        vga.cursorColumn >= 0 && vga.cursorColumn < g.columns) {
        first = vga.cursorRow;
        end = vga.cursorRow + 1;
    }
    if (vga.blinkEnabled) {
        const uint32_t base = static_cast<uint32_t>(vga.textSegment()) << 4;
        for (int row = 0; row < g.rows; ++row) {
            // A row already inside the band cannot widen it, so its cells need no reading.
            if (row >= first && row < end) continue;
            for (int column = 0; column < g.columns; ++column) {
                // Each cell is a character byte followed by its attribute; the 1 selects the
                // attribute. Row 1, column 0 of 80 columns is offset 161.
                const auto cell = static_cast<uint32_t>((row * g.columns + column) * 2 + 1);
                if (machine.memory().read8(base + cell) & 0x80) {
                    first = std::min(first, row);
                    end = std::max(end, row + 1);
                    break;
                }
            }
        }
    }
    return first < end ? std::pair{first, end} : std::pair{0, 0};
}

int64_t nextBlinkChange(int64_t frame) {
    constexpr int64_t kHalf = kCursorCycleFrames / 2;  // blinking text changes with every other
    // Division rounds toward zero, so negative frames are shifted to round down: -1 gives -1, and
    // the next change is frame 0.
    const int64_t floorHalf = frame >= 0 ? frame / kHalf : (frame - kHalf + 1) / kHalf;
    // The result lies strictly after the given frame: 5 gives 8, and 8 gives 16.
    return (floorHalf + 1) * kHalf;
}

Image renderScreen(const pc::Vga& vga, const pc::Memory& memory, int64_t frame,
                   std::optional<Cell> pointer) {
    const Geometry g = geometryOf(vga);
    Image image(g.columns * kCellWidth, g.rows * g.charHeight);
    if (!vga.screenOn) return image;  // all black, as the adapter sends no picture
    renderRows(vga, memory, frame, image, 0, g.rows, pointer);
    return image;
}

std::pair<int, int> renderRows(const pc::Vga& vga, const pc::Memory& memory, int64_t frame,
                               Image& image, int firstRow, int endRow,
                               std::optional<Cell> pointer) {
    const Geometry g = geometryOf(vga);
    // An image made for another screen size is left untouched, and the empty band tells the caller
    // that nothing was drawn.
    if (image.width != g.columns * kCellWidth || image.height != g.rows * g.charHeight)
        return {0, 0};
    firstRow = std::clamp(firstRow, 0, g.rows);
    // Using firstRow as the lower limit turns a reversed range into an empty one.
    endRow = std::clamp(endRow, firstRow, g.rows);
    // Text rows 3 to 5 of 16-line characters are pixel rows 48 to 80, end excluded.
    const std::pair band{firstRow * g.charHeight, endRow * g.charHeight};
    if (!vga.screenOn) {
        std::fill(image.pixels.begin() + static_cast<ptrdiff_t>(band.first) * image.width,
                  image.pixels.begin() + static_cast<ptrdiff_t>(band.second) * image.width,
                  Pixel{});
        return band;
    }

    std::array<Pixel, 16> colours;
    for (int c = 0; c < 16; ++c) colours[c] = toPixel(vga.textColour(c));

    const bool blinkingShown = blinkPhaseOn(frame);
    const uint32_t base = static_cast<uint32_t>(vga.textSegment()) << 4;
    Pixel cursorColour{};
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            const uint32_t cell = base + static_cast<uint32_t>((row * g.columns + column) * 2);
            const uint8_t code = memory.read8(cell);
            uint8_t attribute = memory.read8(cell + 1);
            if (pointer && row == pointer->row && column == pointer->column)
                attribute = pointerAttribute(attribute);
            // With blink on, bit 7 makes the text blink and is no part of the background: in
            // the hidden half of the cycle the cell shows its background only.
            const bool blinks = vga.blinkEnabled && (attribute & 0x80);
            // Attribute 0x9E has background 1 while blinking is enabled and background 9 while it
            // is not.
            const int background = vga.blinkEnabled ? (attribute >> 4) & 7 : attribute >> 4;
            const Pixel foreground =
                blinks && !blinkingShown ? colours[background] : colours[attribute & 15];
            drawCell(image, vga, g, column, row, code, foreground, colours[background]);
            // The cursor takes the cell's own foreground, so it stays visible while blinking text
            // is hidden; under the pointer it takes the inverted colour.
            if (row == vga.cursorRow && column == vga.cursorColumn) {
                cursorColour = colours[attribute & 15];
            }
        }
    }
    // Outside the band no cell was visited, so cursorColour was never set and the cursor's row
    // must be left alone.
    if (cursorPhaseOn(frame) && vga.cursorRow >= firstRow && vga.cursorRow < endRow)
        drawCursor(image, vga, g, cursorColour);
    return band;
}

Image renderScreen(const pc::Machine& machine, Pointer pointer) {
    return renderScreen(machine.vga(), machine.memory(), machine.frameNumber(),
                        pointerIf(machine, pointer));
}

std::pair<int, int> renderRows(const pc::Machine& machine, Image& image, int firstRow, int endRow,
                               Pointer pointer) {
    return renderRows(machine.vga(), machine.memory(), machine.frameNumber(), image, firstRow,
                      endRow, pointerIf(machine, pointer));
}

}  // namespace host
