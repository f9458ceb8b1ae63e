// SPDX-License-Identifier: GPL-2.0-or-later
// The screen's characters as a terminal in a locale of another character set than UTF-8 gets
// them: lines, boxes, shades and blocks in its line-drawing set (xterm's terminfo entry), the
// rest as the set has them, never a byte of UTF-8; and a terminal that can show no lines at all.

#include <gtest/gtest.h>

#include <string>

#include "host/terminal/frame_writer.h"
#include "host/terminal/glyph_encoder.h"
#include "host/terminal/terminfo_entry.h"

namespace {

using host::GlyphEncoder;

std::string encoded(GlyphEncoder& encoder, std::u32string_view text) {
    std::string out;
    for (char32_t c : text) encoder.append(out, c);
    encoder.finish(out);
    return out;
}

TEST(GlyphEncoder, EachCharacterSetGetsItsOwnForms) {
    const host::LineDrawingSet xterm = host::terminfoLineDrawing("xterm");
    ASSERT_EQ(xterm.smacs, "\x1b(0");
    ASSERT_EQ(xterm.rmacs, "\x1b(B");
    struct Case {
        const char* charset;
        std::u32string text;
        std::string want;
    } cases[] = {
        {"UTF-8", U"a─é", "a\xe2\x94\x80\xc3\xa9"},
        {"ANSI_X3.4-1968", U"┌─┐", "\x1b(0lqk\x1b(B"},
        {"ANSI_X3.4-1968", U"a║b╬", "a\x1b(0x\x1b(Bb\x1b(0n\x1b(B"},
        // xterm's set has no block: a blank, which the writer gives the block's colour.
        {"ANSI_X3.4-1968", U"░▒▓█", "\x1b(0aaa\x1b(B "},
        {"ANSI_X3.4-1968", U"·é", "\x1b(0~\x1b(B?"},
        {"ISO-8859-1", U"·é─", "\xb7\xe9\x1b(0q\x1b(B"},
    };
    for (const Case& c : cases) {
        auto encoder = GlyphEncoder::forCharset(c.charset, xterm.acsc, xterm.smacs, xterm.rmacs);
        ASSERT_TRUE(encoder) << c.charset;
        EXPECT_EQ(encoded(*encoder, c.text), c.want) << c.charset;
    }
    auto ascii = GlyphEncoder::forCharset("ANSI_X3.4-1968", xterm.acsc, xterm.smacs, xterm.rmacs);
    EXPECT_FALSE(ascii->shows(U'▀')) << "no half block: the writer draws its upper half";
    EXPECT_FALSE(ascii->shows(U'█'));
    EXPECT_TRUE(ascii->shows(U'─'));
}

// A block the set lacks (the half-height title's upper halves): a blank in the block's colour.
TEST(GlyphEncoder, ABlockTheSetLacksIsABlankInItsColour) {
    const host::LineDrawingSet xterm = host::terminfoLineDrawing("xterm");
    host::TermFrame frame(1, 1);
    frame.at(0, 0) = {
        U'\u2580', {host::TermColour::Kind::Index16, 4}, {host::TermColour::Kind::Index16, 1}};
    host::FrameWriter ascii(
        *GlyphEncoder::forCharset("ANSI_X3.4-1968", xterm.acsc, xterm.smacs, xterm.rmacs));
    const std::string bytes = ascii.update(frame);
    EXPECT_NE(bytes.find("\x1b[41m "), std::string::npos) << "red, the upper half's colour";
    EXPECT_EQ(bytes.find('\xe2'), std::string::npos);
    host::FrameWriter utf8;
    EXPECT_NE(utf8.update(frame).find("\xe2\x96\x80"), std::string::npos);
}

TEST(GlyphEncoder, ATerminalThatShowsNeitherLinesNorBoxes) {
    EXPECT_FALSE(GlyphEncoder::forCharset("ANSI_X3.4-1968", "", "", ""));
    EXPECT_FALSE(GlyphEncoder::forCharset("ISO-8859-1", "", "", ""));
    EXPECT_TRUE(GlyphEncoder::forCharset("UTF-8", "", "", "")) << "UTF-8 has them all";
    const host::LineDrawingSet sun = host::terminfoLineDrawing("sun");
    EXPECT_FALSE(GlyphEncoder::forCharset("ANSI_X3.4-1968", sun.acsc, sun.smacs, sun.rmacs));
}

}  // namespace
