// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The picture painted straight into the window's own surface, for when SDL's renderer would
// draw on the CPU anyway (a software renderer, or OpenGL through Mesa's llvmpipe): each dot
// repeated to its place (nearest, as the square picture's texture is scaled), and only the
// rows that changed painted and sent to the display.

#include <SDL.h>

#include "host/common/image.h"
#include "host/window/picture_fit.h"

namespace host {

// Paints the output rows of `picture` placed at `place` that show its rows [firstRow,
// endRow) into `surface`, clipped to the surface; returns the area painted (empty: none).
Rect paintRows(SDL_Surface* surface, const Image& picture, Rect place, int firstRow, int endRow);

// Paints the whole surface: black around `place`, the picture in it.
void paintAll(SDL_Surface* surface, const Image& picture, Rect place);

// The surface's pixels as an image.
Image surfacePixels(SDL_Surface* surface);

}  // namespace host
