// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the page's script (page_bridge.js, linked in as an Emscripten JS library) does for the
// web host: draw, wait in the event loop, sound, mirror the screen's text, and show how the run
// ended.

#include <cstddef>
#include <cstdint>

extern "C" {
// The machine's host is there: keys the page kept while it loaded can be typed now, in order.
void kvx_host_ready();
// Puts a rectangle of a frame of `width` x `height` pixels on the canvas: `rgba` holds its
// `w` x `h` pixels, RGBA, to go at (x, y). The rest of the canvas keeps what it shows.
void kvx_draw_rect(const uint8_t* rgba, int x, int y, int w, int h, int width, int height);
// Returns to the browser for `ms` milliseconds, or until kvx_wake (a key was typed).
void kvx_wait_ms(int ms);
void kvx_wake();
// The speaker is about to sound: the page's audio, asleep after a silence, wakes up.
void kvx_sound_coming();
// The screen's text as a screen reader reads it: lines of UTF-8, each ended by "\n"; `news`
// is what changed, to be said ("" when nothing is).
void kvx_screen_text(const char* lines, const char* news);
// Something to be said now (a refused key).
void kvx_screen_news(const char* news);
// The cursor's cell, counted from 0, on a screen of `columns` by `rows` cells; -1, -1 when the
// cursor is hidden.
void kvx_cursor_cell(int column, int row, int columns, int rows);
// The options in the address are not good: `message` says why, as the command line would.
void kvx_show_error(const char* message);
// The program wrote `name`: offers its bytes as a download and shows `text` (UTF-8).
void kvx_offer_file(const char* name, const uint8_t* bytes, size_t size, const char* text);
// The run is over (after any file was offered): `message` is "" for a normal end.
void kvx_show_end(const char* message);
}
