// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether an SDL renderer draws on the CPU: SDL's software renderer, or OpenGL through a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast, as on a virtual X display). Such a
// renderer presents the whole window at every change, which costs more than the change.

#include <SDL.h>

namespace host {

bool drawsOnCpu(SDL_Renderer* renderer);

}  // namespace host
