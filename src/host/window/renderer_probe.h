// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether an SDL renderer draws on the CPU: SDL's software renderer, or OpenGL through a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast, as on a virtual X display). Such a
// renderer presents the whole window at every change, which costs more than the change.

#include <SDL.h>

namespace host {

bool drawsOnCpu(SDL_Renderer* renderer);

// Whether any renderer of the window would draw on the CPU, known without making one: an X
// server that offers no direct rendering (none of DRI3, DRI2 or NVIDIA's GLX: Xvfb, a VNC or
// remote display) leaves OpenGL to Mesa's software rasteriser. False where it cannot be told.
bool displayRendersOnCpu(SDL_Window* window);

}  // namespace host
