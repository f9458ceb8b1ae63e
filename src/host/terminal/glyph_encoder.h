// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the screen's characters reach the terminal: UTF-8, or, in a locale whose character set
// is another (LANG=C, ISO-8859-1), the terminal's line-drawing set for lines, boxes, shades and
// blocks (terminfo's acsc, smacs and rmacs, as ncurses draws them) and the nearest character
// the set has for the rest. Raw UTF-8 is never sent to such a terminal.

#include <optional>
#include <string>
#include <unordered_map>

namespace host {

class GlyphEncoder {
  public:
    // UTF-8.
    GlyphEncoder() = default;
    // For the character set `codeset` (as nl_langinfo names it) and the terminal's line-drawing
    // set; nothing where the terminal can show neither lines nor boxes (no acsc, and the set
    // has none of them).
    static std::optional<GlyphEncoder> forCharset(const std::string& codeset,
                                                  const std::string& acsc, const std::string& smacs,
                                                  const std::string& rmacs);

    bool utf8() const { return utf8_; }
    // Whether `glyph` has a form of its own in the terminal (not an ASCII stand-in).
    bool shows(char32_t glyph) const;
    // Appends `glyph` as the terminal is to get it.
    void append(std::string& out, char32_t glyph);
    // Leaves the line-drawing set, where it is on: at the end of what is written.
    void finish(std::string& out);

  private:
    struct Form {
        std::string bytes;
        bool lineDrawing = false;
        bool ownForm = true;
    };
    bool utf8_ = true;
    std::unordered_map<char32_t, Form> forms_;
    std::string smacs_, rmacs_;
    bool inLineDrawing_ = false;
};

// The character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG), without
// changing the program's own locale.
std::string localeCharset();

}  // namespace host
