// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/renderer_probe.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string_view>

namespace host {
namespace {

// Tells whether drawing lands on the CPU, by two routes. One asks an existing renderer: its SDL
// flags first, then, for an OpenGL one, the name its current context reports. The other needs only
// a window, and asks the X server behind it for extensions. Both answer false when they cannot
// tell.
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The OpenGL implementation's name, while the renderer's context is current; "" when unknown.
std::string_view glRendererName() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    return name ? name : "";
}

}  // namespace

bool drawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Only the prefix is compared, so SDL's "opengles2" renderer goes on to the name check too.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    const std::string_view name = glRendererName();
    for (std::string_view rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (name.find(rasteriser) != std::string_view::npos) return true;
    return false;
}

bool displayRendersOnCpu(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    // One extension found settles it as false; true needs all three to be absent.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) return false;
    }
    return true;
}

}  // namespace host
