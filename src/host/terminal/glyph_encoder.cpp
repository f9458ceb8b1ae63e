// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/terminal/glyph_encoder.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <utility>

#include "host/common/cp437.h"
#include "host/common/utf8.h"

namespace host {
namespace {

// The VT100 line-drawing character (acsc's name for it) of each line, box, shade and block
// character of code page 437: double lines are drawn single, shades as the checker board.
char lineDrawingName(char32_t c) {
    // Zero means the character has no such name, and callers test for it before indexing with the
    // result. The small square ■ shares the full block's name.
    switch (c) {
        case U'─':
        case U'═':
            return 'q';
        case U'│':
        case U'║':
            return 'x';
        case U'┌':
        case U'╔':
        case U'╒':
        case U'╓':
            return 'l';
        case U'┐':
        case U'╗':
        case U'╕':
        case U'╖':
            return 'k';
        case U'└':
        case U'╚':
        case U'╘':
        case U'╙':
            return 'm';
        case U'┘':
        case U'╝':
        case U'╛':
        case U'╜':
            return 'j';
        case U'├':
        case U'╠':
        case U'╞':
        case U'╟':
            return 't';
        case U'┤':
        case U'╣':
        case U'╡':
        case U'╢':
            return 'u';
        case U'┬':
        case U'╦':
        case U'╤':
        case U'╥':
            return 'w';
        case U'┴':
        case U'╩':
        case U'╧':
        case U'╨':
            return 'v';
        case U'┼':
        case U'╬':
        case U'╪':
        case U'╫':
            return 'n';
        case U'░':
        case U'▒':
        case U'▓':
            return 'a';
        case U'█':
            return '0';
        case U'■':
            return '0';
        default:
            return 0;
    }
}

// The line-drawing set's name of a symbol it also has, for a character set that lacks it.
char symbolName(char32_t c) {
    // forCharset consults this only after the character set itself has failed: in ISO-8859-1 the
    // degree sign goes out as its own byte, in plain ASCII as 'f' from the line-drawing set, if
    // the terminal has it.
    switch (c) {
        case U'·':
        case U'∙':
            return '~';
        case U'°':
            return 'f';
        case U'±':
            return 'g';
        case U'≤':
            return 'y';
        case U'≥':
            return 'z';
        case U'π':
            return '{';
        case U'£':
            return '}';
        default:
            return 0;
    }
}

// What stands in for a character neither set has: blocks are blanks (the frame writer gives a
// whole or upper block's blank the block's colour).
char asciiStandIn(char32_t c) {
    switch (lineDrawingName(c)) {
        case 'q':
            return '-';
        case 'x':
            return '|';
        case 'a':
            return '#';
        case '0':
            return ' ';
        case 0:
            break;
        default:
            return '+';
    }
    return c == U'▀' || c == U'▄' || c == U'▌' || c == U'▐' ? ' ' : '?';
}

// `c` in the character set `to`, or nothing.
std::optional<std::string> inCharset(iconv_t to, char32_t c) {
    std::string utf8;
    appendUtf8(utf8, c);
    // A UTF-8 character takes at most four bytes, so it fits.
    char in[8], out[16];
    std::copy(utf8.begin(), utf8.end(), in);
    char* inAt = in;
    char* outAt = out;
    size_t inLeft = utf8.size(), outLeft = sizeof out;
    // One descriptor serves every character, so its shift state is reset before each; otherwise an
    // earlier or failed conversion could affect this one.
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    // Only -1 is a failure: a positive result counts inexact conversions, and those are accepted.
    if (iconv(to, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string(out, static_cast<size_t>(outAt - out));
}

}  // namespace

std::optional<GlyphEncoder> GlyphEncoder::forCharset(const std::string& codeset,
                                                     const std::string& acsc,
                                                     const std::string& smacs,
                                                     const std::string& rmacs) {
    GlyphEncoder e;
    if (codeset == "UTF-8" || codeset == "utf8") return e;
    e.utf8_ = false;
    e.smacs_ = smacs;
    e.rmacs_ = rmacs;
    // Both switches are needed: without rmacs the terminal could not be brought back to normal
    // text. If either is empty, `acs` stays all zero and no form uses line drawing.
    const bool lineDrawing = !smacs.empty() && !rmacs.empty();
    std::array<char, 128> acs{};  // the terminal's character for each line-drawing name
    // acsc is a string of pairs, a name and then the terminal's character for it; an odd last byte
    // is ignored. The mask keeps the index within the 128 entries.
    for (size_t i = 0; lineDrawing && i + 1 < acsc.size(); i += 2)
        acs[static_cast<unsigned char>(acsc[i]) & 127] = acsc[i + 1];
    iconv_t to = iconv_open(codeset.c_str(), "UTF-8");
    bool linesShown = false;
    // The two passes after the 256 codes enter the upper and lower half blocks explicitly.
    for (int code = 0; code < 256 + 2; ++code) {
        const char32_t c = code < 256    ? cellCharacter(static_cast<uint8_t>(code))
                           : code == 256 ? U'▀'
                                         : U'▄';
        if (c < 0x80) continue;
        Form form;
        const char name = lineDrawingName(c);
        std::optional<std::string> own;
        if (to != reinterpret_cast<iconv_t>(-1)) own = inCharset(to, c);
        const char symbol = symbolName(c);
        if (name && acs[static_cast<unsigned char>(name)]) {
            form.bytes = std::string(1, acs[static_cast<unsigned char>(name)]);
            form.lineDrawing = true;
        } else if (own) {
            form.bytes = *own;
        } else if (symbol && acs[static_cast<unsigned char>(symbol)]) {
            form.bytes = std::string(1, acs[static_cast<unsigned char>(symbol)]);
            form.lineDrawing = true;
        } else {
            form.bytes = std::string(1, asciiStandIn(c));
            form.ownForm = false;
        }
        if ((c == U'─' || c == U'│') && form.ownForm) linesShown = true;
        e.forms_[c] = std::move(form);
    }
    if (to != reinterpret_cast<iconv_t>(-1)) iconv_close(to);
    if (!linesShown) return std::nullopt;
    return e;
}

bool GlyphEncoder::shows(char32_t glyph) const {
    if (utf8_ || glyph < 0x80) return true;
    auto it = forms_.find(glyph);
    return it != forms_.end() && it->second.ownForm;
}

void GlyphEncoder::append(std::string& out, char32_t glyph) {
    if (utf8_) {
        appendUtf8(out, glyph);
        return;
    }
    // Stays null for ASCII, which is written as it is, and for a character without an entry, which
    // becomes '?'.
    const Form* form = nullptr;
    if (glyph >= 0x80) {
        auto it = forms_.find(glyph);
        if (it != forms_.end()) form = &it->second;
    }
    const bool lineDrawing = form && form->lineDrawing;
    // Switches only on a change, so a run of line characters costs one smacs and one rmacs. ASCII
    // has to switch back, or a 'q' would appear as a line.
    if (lineDrawing != inLineDrawing_) {
        out += lineDrawing ? smacs_ : rmacs_;
        inLineDrawing_ = lineDrawing;
    }
    if (form)
        out += form->bytes;
    else
        out += glyph < 0x80 ? static_cast<char>(glyph) : '?';
}

void GlyphEncoder::finish(std::string& out) {
    if (!inLineDrawing_) return;
    out += rmacs_;
    inLineDrawing_ = false;
}

std::string localeCharset() {
    locale_t locale = newlocale(LC_CTYPE_MASK, "", nullptr);
    if (locale == nullptr) return "ANSI_X3.4-1968";  // an unknown locale is C's
    // Copied into a string before freelocale, since the returned pointer may not outlive the
    // locale object.
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

}  // namespace host
