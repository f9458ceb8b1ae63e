// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A real terminal emulator (libvterm) for the terminal host's tests: feed it the host's bytes,
// then read back every cell, the cursor, the modes and which cells were drawn.

#include <vterm.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace test {

// Wraps a libvterm terminal so a test can feed it bytes and then ask what a user would see. Bytes
// enter through feed, and libvterm calls back into the static functions, which record drawn cells,
// the alternate screen and the cursor's look in public fields. Cells, the pen and the cursor's
// position are read from libvterm on request. Palette changes are followed only after keepPalette,
// which must run before the bytes that change colours. The cells in damaged add up over several
// feeds until the test clears the set.
class VtermScreen {
  public:
    VtermScreen(int columnCount, int rowCount) : columns(columnCount), rows(rowCount) {
        vt_ = vterm_new(rowCount, columnCount);
        // Without this, libvterm would not decode bytes from 0x80 up as UTF-8.
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.damage = &VtermScreen::onDamage;
        callbacks_.settermprop = &VtermScreen::onProp;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        // Without its second buffer libvterm refuses the switch to the alternate screen, and
        // altScreen would stay false.
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_CELL);
        // The reset itself reports damage through the callbacks set above, so the set is emptied
        // after it and starts with nothing drawn.
        vterm_screen_reset(screen_, 1);
        damaged.clear();
    }
    // This frees the screen and the state too, as both belong to vt_.
    ~VtermScreen() { vterm_free(vt_); }
    // libvterm holds this object's address and that of callbacks_, and the destructor frees vt_,
    // so a copy would leave two owners of one terminal.
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        // Hands over any damage still held back, so damaged is complete when feed returns.
        vterm_screen_flush_damage(screen_);
    }
    VTermScreenCell cell(int column, int row) const {
        VTermScreenCell c{};
        // VTermPos takes the row first, the reverse of this class's (column, row) order.
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
        return c;
    }
    char32_t glyph(int column, int row) const {
        char32_t g = cell(column, row).chars[0];
        // A cell never written holds 0, which looks like a space on the screen.
        return g == 0 ? U' ' : g;
    }
    // The colour as RGB after the terminal's palette; defaults resolve to its theme.
    VTermColor rgb(VTermColor c) const {
        // Entries from 16 on may have been set by OSC 4 without libvterm knowing, so they are
        // looked up here; libvterm resolves the rest.
        if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx >= 16) return paletteEntry(c.indexed.idx);
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return c;
    }
    VTermPos cursor() const {
        VTermPos p{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return p;
    }
    // VTermValue is a union: use this for attributes held as numbers and penColour for the
    // foreground and background.
    int penAttribute(VTermAttr attr) const {
        VTermValue v{};
        vterm_state_get_penattr(vterm_obtain_state(vt_), attr, &v);
        return v.number;
    }
    VTermColor penColour(VTermAttr attr) const {
        VTermValue v{};
        vterm_state_get_penattr(vterm_obtain_state(vt_), attr, &v);
        return v.color;
    }

    // Makes the terminal keep a palette as xterm does: OSC 4 sets any of its 256 entries
    // ("#rrggbb" or "rgb:rr/gg/bb"), OSC 104 puts them all back.
    void keepPalette() {
        VTermState* state = vterm_obtain_state(vt_);
        // Saved before any change, as the colours that OSC 104 restores and paletteIsInitial
        // compares with.
        for (int i = 0; i < 16; ++i) vterm_state_get_palette_color(state, i, &initialPalette_[i]);
        fallbacks_.osc = &VtermScreen::onOsc;
        vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks_, this);
    }
    VTermColor paletteEntry(int index) const {
        if (index >= 16 && upperEntries_[index]) return *upperEntries_[index];
        VTermColor c;
        vterm_state_get_palette_color(vterm_obtain_state(vt_), index, &c);
        return c;
    }
    bool paletteIsInitial() const {
        for (int i = 0; i < 16; ++i) {
            VTermColor c = paletteEntry(i);
            if (!vterm_color_is_equal(&c, &initialPalette_[i])) return false;
        }
        // An upper entry counts as changed once set, even to the colour it had before.
        for (const auto& entry : upperEntries_)
            if (entry) return false;
        return true;
    }

    const int columns, rows;
    int paletteSets = 0, paletteResets = 0;  // OSC 4 and OSC 104 seen
    std::set<std::pair<int, int>> damaged;   // (column, row) of every cell drawn
    bool altScreen = false;
    bool cursorVisible = true;
    int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;

  private:
    static int onDamage(VTermRect rect, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        // The rectangle's ends are exclusive: start_col 2 and end_col 5 add columns 2, 3 and 4.
        for (int r = rect.start_row; r < rect.end_row; ++r)
            for (int c = rect.start_col; c < rect.end_col; ++c) self->damaged.insert({c, r});
        return 1;
    }
    static int onProp(VTermProp prop, VTermValue* val, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) self->altScreen = val->boolean;
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = val->boolean;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = val->number;
        // A 0 here would tell libvterm that the property was refused, and it would not store the
        // new value.
        return 1;
    }

    static int onOsc(const char* command, size_t length, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        std::string text(command, length);
        VTermState* state = vterm_obtain_state(self->vt_);
        if (text == "104") {
            ++self->paletteResets;
            for (int i = 0; i < 16; ++i)
                vterm_state_set_palette_color(state, i, &self->initialPalette_[i]);
            for (auto& entry : self->upperEntries_) entry.reset();
            return 1;
        }
        if (text.rfind("104;", 0) == 0) {  // one entry, as st reads it
            ++self->paletteResets;
            const int index = std::stoi(text.substr(4));
            if (index < 16)
                vterm_state_set_palette_color(state, index, &self->initialPalette_[index]);
            if (index >= 16 && index < 256) self->upperEntries_[index].reset();
            return 1;
        }
        if (text.rfind("4;", 0) != 0) return 0;
        // Counts sequences, not entries: "4;1;#112233;2;#445566" sets two entries but adds one.
        ++self->paletteSets;
        size_t at = 2;
        while (at < text.size()) {
            size_t semicolon = text.find(';', at);
            size_t end = text.find(';', semicolon + 1);
            if (semicolon == std::string::npos) return 0;
            int index = std::stoi(text.substr(at, semicolon - at));
            std::string colour = text.substr(semicolon + 1, end - semicolon - 1);
            unsigned r, g, b;
            if (std::sscanf(colour.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3) {
                // "rgb:R/G/B", 1 to 4 digits each: the top 8 bits.
                if (std::sscanf(colour.c_str(), "rgb:%x/%x/%x", &r, &g, &b) != 3) return 0;
                // The red part's length, after the four characters of "rgb:", stands for all three
                // parts.
                const size_t digits = colour.find('/') - 4;
                auto top8 = [digits](unsigned v) {
                    // "ffff" is shifted right by 8 and "fff" by 4, both giving 255; a single "f"
                    // is 15 * 17, also 255.
                    return digits >= 2 ? v >> (4 * (digits - 2)) : v * 17;
                };
                r = top8(r), g = top8(g), b = top8(b);
            }
            VTermColor c;
            vterm_color_rgb(&c, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                            static_cast<uint8_t>(b));
            // libvterm keeps only the first 16 entries itself.
            if (index < 16)
                vterm_state_set_palette_color(state, index, &c);
            else if (index < 256)
                self->upperEntries_[index] = c;
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
    VTermParserCallbacks fallbacks_{};
    VTermColor initialPalette_[16]{};
    std::optional<VTermColor> upperEntries_[256];  // set by OSC 4 from entry 16 on
};

}  // namespace test
