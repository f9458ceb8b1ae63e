#pragma once
// A real terminal emulator (libvterm) for the terminal host's tests: feed it the host's bytes,
// then read back every cell, the cursor, the modes and which cells were drawn.

#include <vterm.h>

#include <set>
#include <string_view>
#include <utility>

namespace test {

class VtermScreen {
  public:
    VtermScreen(int columnCount, int rowCount) : columns(columnCount), rows(rowCount) {
        vt_ = vterm_new(rowCount, columnCount);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        callbacks_.damage = &VtermScreen::onDamage;
        callbacks_.settermprop = &VtermScreen::onProp;
        vterm_screen_set_callbacks(screen_, &callbacks_, this);
        vterm_screen_enable_altscreen(screen_, 1);
        vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_CELL);
        vterm_screen_reset(screen_, 1);
        damaged.clear();
    }
    ~VtermScreen() { vterm_free(vt_); }
    VtermScreen(const VtermScreen&) = delete;
    VtermScreen& operator=(const VtermScreen&) = delete;

    void feed(std::string_view bytes) {
        vterm_input_write(vt_, bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }
    VTermScreenCell cell(int column, int row) const {
        VTermScreenCell c{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
        return c;
    }
    char32_t glyph(int column, int row) const {
        char32_t g = cell(column, row).chars[0];
        return g == 0 ? U' ' : g;
    }
    // The colour as RGB after the terminal's palette; defaults resolve to its theme.
    VTermColor rgb(VTermColor c) const {
        vterm_screen_convert_color_to_rgb(screen_, &c);
        return c;
    }
    VTermPos cursor() const {
        VTermPos p{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return p;
    }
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

    const int columns, rows;
    std::set<std::pair<int, int>> damaged;  // (column, row) of every cell drawn
    bool altScreen = false;
    bool cursorVisible = true;
    int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;

  private:
    static int onDamage(VTermRect rect, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        for (int r = rect.start_row; r < rect.end_row; ++r)
            for (int c = rect.start_col; c < rect.end_col; ++c) self->damaged.insert({c, r});
        return 1;
    }
    static int onProp(VTermProp prop, VTermValue* val, void* user) {
        auto* self = static_cast<VtermScreen*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) self->altScreen = val->boolean;
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = val->boolean;
        if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = val->number;
        return 1;
    }

    VTerm* vt_;
    VTermScreen* screen_;
    VTermScreenCallbacks callbacks_{};
};

}  // namespace test
