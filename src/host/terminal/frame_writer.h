// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns what the terminal shows into the next frame with the fewest bytes: only changed cells,
// the cheapest cursor moves, and only the colour parameters that change.

#include <string>
#include <utility>

#include "host/terminal/glyph_encoder.h"
#include "host/terminal/mixed_entries.h"
#include "host/terminal/term_frame.h"

namespace host {

class FrameWriter {
  public:
    explicit FrameWriter(GlyphEncoder encoder = {}) : encoder_(std::move(encoder)) {}

    // The bytes that bring the terminal from the last frame to `frame`. The first frame, one
    // of another size, and one after invalidate() clear the terminal and draw every cell.
    std::string update(const TermFrame& frame);
    // The colours the terminal's palette entries were last set to (palette mode).
    const TerminalPalette& paletteSent() const { return palette_; }
    // Whether the cursor's shape has been set (DECSCUSR) in any frame so far.
    bool cursorShapeSent() const { return cursorShapeSent_; }
    // The terminal's content and state are unknown (resized, resumed, written by others).
    void invalidate() {
        valid_ = false;
        palette_ = {};
    }

  private:
    void moveTo(std::string& out, int column, int row, const TermFrame& frame);
    void setAttributes(std::string& out, const TermCell& cell);
    bool needsNoAttributes(const TermCell& cell) const;
    // The palette entries `frame` wants: its 16 colours and an entry for each of its mixes.
    TerminalPalette wantedPalette(const TermFrame& frame);
    // `c` as the terminal is told it: a mix as its entry, or in 24-bit colour when it has none.
    TermColour sendable(TermColour c) const;
    bool lacksEntry(const TermCell& cell) const;

    GlyphEncoder encoder_;
    TermFrame shown_;
    TerminalPalette palette_;
    MixedEntries mixes_;
    std::optional<TextPalette> textColours_;  // the frame's, while it is written
    bool valid_ = false;
    int column_ = -1, row_ = -1;  // the terminal's cursor; -1 when not known
    TermColour foreground_{}, background_{};
    bool blink_ = false, bold_ = false, reverse_ = false;
    CursorShape cursor_ = CursorShape::Block;
    bool cursorVisible_ = true;
    bool cursorShapeSent_ = false;
};

// Sent once at start: the alternate screen, no line wrap, bracketed paste, no mouse reports.
const char* enterSequence();
// Puts the terminal back: default colours, the ASCII set, cursor shown, line wrap on, bracketed
// paste off, the primary screen. (The cursor's shape is put back by the session, only where it was
// changed.)
const char* restoreSequence();

}  // namespace host
