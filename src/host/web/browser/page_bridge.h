// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the page's script (page_bridge.js, linked in as an Emscripten JS library) does for the
// web host: draw, wait in the event loop, sound, and show how the run ended.

#include <cstddef>
#include <cstdint>

extern "C" {
// Puts a frame of RGBA pixels on the canvas.
void kvx_draw_frame(const uint8_t* rgba, int width, int height);
// Returns to the browser for `ms` milliseconds, or until kvx_wake (a key was typed).
void kvx_wait_ms(int ms);
void kvx_wake();
// The options in the address are not good: `message` says why, as the command line would.
void kvx_show_error(const char* message);
// The program wrote `name`: offers its bytes as a download and shows `text` (UTF-8).
void kvx_offer_file(const char* name, const uint8_t* bytes, size_t size, const char* text);
// The run is over (after any file was offered): `message` is "" for a normal end.
void kvx_show_end(const char* message);
}
