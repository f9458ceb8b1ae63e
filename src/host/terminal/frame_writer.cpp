// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/frame_writer.h"

#include "host/common/utf8.h"

namespace host {
namespace {

void appendNumber(std::string& out, int n) {
    out += std::to_string(n);
}

size_t utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace

const char* enterSequence() {
    // Mouse reporting that an earlier program left on is turned off: its reports would type.
    return "\x1b[?1049h\x1b[?7l\x1b[?2004h"
           "\x1b[?9l\x1b[?1000l\x1b[?1001l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l";
}

const char* restoreSequence() {
    return "\x1b[0m\x1b(B\x1b[?2004l\x1b[?25h\x1b[?7h\x1b[?1049l";
}

TermColour FrameWriter::sendable(TermColour c) const {
    if (c.kind != TermColour::Kind::Mix) return c;
    // Every mix of the frame has been given an entry, where there was room, before its cells.
    if (auto entry = mixes_.entryOf(c))
        return {TermColour::Kind::Index256, static_cast<uint32_t>(*entry)};
    const Rgb8 rgb = textColours_ ? mixRgb(c, *textColours_) : Rgb8{};
    return {TermColour::Kind::Direct,
            static_cast<uint32_t>(rgb.red << 16 | rgb.green << 8 | rgb.blue)};
}

bool FrameWriter::lacksEntry(const TermCell& cell) const {
    auto lacks = [this](TermColour c) {
        return c.kind == TermColour::Kind::Mix && sendable(c).kind == TermColour::Kind::Direct;
    };
    return lacks(cell.background) || (!isBlank(cell) && lacks(cell.foreground));
}

TerminalPalette FrameWriter::wantedPalette(const TermFrame& frame) {
    TerminalPalette wanted{};
    for (int colour = 0; colour < 16; ++colour)
        wanted[ansiIndex(colour)] = (*frame.palette)[colour];
    auto addMix = [&](TermColour c) {
        if (c.kind != TermColour::Kind::Mix) return;
        if (auto entry = mixes_.entryFor(c)) wanted[*entry] = mixRgb(c, *frame.palette);
    };
    for (const TermCell& cell : frame.cells) {
        addMix(cell.background);
        if (!isBlank(cell)) addMix(cell.foreground);
    }
    return wanted;
}

bool FrameWriter::needsNoAttributes(const TermCell& cell) const {
    if (!(sendable(cell.background) == background_) || cell.reverse != reverse_) return false;
    return isBlank(cell) ||
           (sendable(cell.foreground) == foreground_ && cell.blink == blink_ && cell.bold == bold_);
}

void FrameWriter::setAttributes(std::string& out, const TermCell& cell) {
    std::string params;
    auto add = [&params](auto&& appendTo) {
        if (!params.empty()) params += ';';
        appendTo(params);
    };
    if (!isBlank(cell)) {
        if (cell.blink != blink_) {
            add([&](std::string& p) { p += cell.blink ? "5" : "25"; });
            blink_ = cell.blink;
        }
        if (cell.bold != bold_) {
            add([&](std::string& p) { p += cell.bold ? "1" : "22"; });
            bold_ = cell.bold;
        }
        const TermColour foreground = sendable(cell.foreground);
        if (!(foreground == foreground_)) {
            add([&](std::string& p) { appendSgrColour(p, foreground, false); });
            foreground_ = foreground;
        }
    }
    if (cell.reverse != reverse_) {
        add([&](std::string& p) { p += cell.reverse ? "7" : "27"; });
        reverse_ = cell.reverse;
    }
    const TermColour background = sendable(cell.background);
    if (!(background == background_)) {
        add([&](std::string& p) { appendSgrColour(p, background, true); });
        background_ = background;
    }
    if (params.empty()) return;
    out += "\x1b[";
    out += params;
    out += 'm';
}

void FrameWriter::moveTo(std::string& out, int column, int row, const TermFrame& frame) {
    if (column == column_ && row == row_) return;
    if (row == row_ && column_ >= 0 && column > column_) {
        int gap = column - column_;
        std::string forward = gap == 1 ? "\x1b[C" : "\x1b[" + std::to_string(gap) + "C";
        // Writing the unchanged cells again is cheaper when they need no colour change.
        size_t rewrite = 0;
        bool canRewrite = true;
        for (int c = column_; c < column && canRewrite; ++c) {
            const TermCell& cell = frame.at(c, row);
            canRewrite = needsNoAttributes(cell);
            rewrite += utf8Length(cell.glyph);
        }
        // (In another character set than UTF-8 the cells are not counted: moved over.)
        if (canRewrite && encoder_.utf8() && rewrite <= forward.size()) {
            for (int c = column_; c < column; ++c) appendUtf8(out, frame.at(c, row).glyph);
        } else {
            out += forward;
        }
    } else if (column == 0 && row_ >= 0 && row == row_ + 1) {
        out += "\r\n";
    } else if (column == 0 && row == 0) {
        out += "\x1b[H";
    } else {
        out += "\x1b[";
        appendNumber(out, row + 1);
        if (column > 0) {
            out += ';';
            appendNumber(out, column + 1);
        }
        out += 'H';
    }
    column_ = column;
    row_ = row;
}

std::string FrameWriter::update(const TermFrame& frame) {
    std::string out;
    if (!valid_ || frame.columns != shown_.columns || frame.rows != shown_.rows) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        shown_ = TermFrame(frame.columns, frame.rows);
        foreground_ = background_ = TermColour{};
        blink_ = bold_ = reverse_ = false;
        column_ = row_ = 0;
        valid_ = true;
        cursorVisible_ = true;
        cursor_ = CursorShape::Hidden;  // not known: set on the first visible frame
    }
    // The colours first: the cells drawn with them and those already there change together.
    textColours_ = frame.palette;
    if (frame.palette) out += paletteUpdate(wantedPalette(frame), palette_);
    const size_t paletteEnd = out.size();
    for (int row = 0; row < frame.rows; ++row) {
        for (int column = 0; column < frame.columns; ++column) {
            const TermCell& cell = frame.at(column, row);
            TermCell& shown = shown_.at(column, row);
            // A mix without an entry of its own is sent in 24-bit colour: drawn again each frame.
            if (looksSame(cell, shown) && !lacksEntry(cell)) continue;
            moveTo(out, column, row, frame);
            if ((cell.glyph == U'\u2580' || cell.glyph == U'\u2588') &&
                !encoder_.shows(cell.glyph)) {
                // No such block in the terminal's set: the block's colour for the whole cell.
                TermCell whole = cell;
                whole.glyph = U' ';
                whole.background = cell.foreground;
                setAttributes(out, whole);
            } else {
                setAttributes(out, cell);
            }
            encoder_.append(out, cell.glyph);
            shown = cell;
            // At the last column the cursor stays put or waits to wrap, depending on the
            // terminal: its place is not known.
            column_ = column + 1 < frame.columns ? column + 1 : -1;
        }
    }
    encoder_.finish(out);
    if (frame.cursor == CursorShape::Hidden) {
        if (cursorVisible_) out += "\x1b[?25l";
        cursorVisible_ = false;
    } else {
        moveTo(out, frame.cursorColumn, frame.cursorRow, frame);
        if (frame.cursor != cursor_) {
            out += frame.cursor == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
            cursorShapeSent_ = true;
        }
        cursor_ = frame.cursor;
        if (!cursorVisible_) out += "\x1b[?25h";
        cursorVisible_ = true;
    }
    // xterm shows the colours of an OSC 4 only once more bytes follow it in what it reads: a
    // fade step, which is its palette update alone, would change nothing on the screen. A NUL,
    // which terminals ignore, is that byte.
    if (out.size() == paletteEnd && out.ends_with("\x1b\\")) out += '\0';
    return out;
}

}  // namespace host
