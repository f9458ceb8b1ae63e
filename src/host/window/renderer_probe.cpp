// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window/renderer_probe.h"

#include <cstring>
#include <string_view>

namespace host {
namespace {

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
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    const std::string_view name = glRendererName();
    for (std::string_view rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (name.find(rasteriser) != std::string_view::npos) return true;
    return false;
}

}  // namespace host
