// SPDX-License-Identifier: GPL-2.0-or-later
// The giflib functions kvxapp calls, opening giflib at the first of them: only a run that
// records a GIF loads it, so every other run starts without it (as libpng for pictures). Each
// forwards to giflib's own function of the same name and type.

#include <dlfcn.h>
#include <gif_lib.h>

namespace {

static_assert(GIFLIB_MAJOR == 5, "the library's file name below is giflib 5's");

void* giflib() {
    static void* const handle = dlopen("libgif.so.7", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename Function>
Function* giflibFunction(const char* name) {
    void* handle = giflib();
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

}  // namespace

// giflib's function `name`, looked up once; the others are only reached once EGifOpen has
// made a file, so the library is there.
#define KVX_GIFLIB(name) static auto* const real = giflibFunction<decltype(name)>(#name)

extern "C" {

GifFileType* EGifOpen(void* userData, OutputFunc writeFunction, int* error) {
    KVX_GIFLIB(EGifOpen);
    if (real) return real(userData, writeFunction, error);
    if (error) *error = E_GIF_ERR_OPEN_FAILED;
    return nullptr;
}

void EGifSetGifVersion(GifFileType* gif, const bool gif89) {
    KVX_GIFLIB(EGifSetGifVersion);
    real(gif, gif89);
}

int EGifPutScreenDesc(GifFileType* gif, const int width, const int height, const int colourRes,
                      const int background, const ColorMapObject* colourMap) {
    KVX_GIFLIB(EGifPutScreenDesc);
    return real(gif, width, height, colourRes, background, colourMap);
}

int EGifPutExtensionLeader(GifFileType* gif, const int code) {
    KVX_GIFLIB(EGifPutExtensionLeader);
    return real(gif, code);
}

int EGifPutExtensionBlock(GifFileType* gif, const int length, const void* bytes) {
    KVX_GIFLIB(EGifPutExtensionBlock);
    return real(gif, length, bytes);
}

int EGifPutExtensionTrailer(GifFileType* gif) {
    KVX_GIFLIB(EGifPutExtensionTrailer);
    return real(gif);
}

int EGifPutExtension(GifFileType* gif, const int code, const int length, const void* bytes) {
    KVX_GIFLIB(EGifPutExtension);
    return real(gif, code, length, bytes);
}

size_t EGifGCBToExtension(const GraphicsControlBlock* control, GifByteType* bytes) {
    KVX_GIFLIB(EGifGCBToExtension);
    return real(control, bytes);
}

int EGifPutImageDesc(GifFileType* gif, const int left, const int top, const int width,
                     const int height, const bool interlace, const ColorMapObject* colourMap) {
    KVX_GIFLIB(EGifPutImageDesc);
    return real(gif, left, top, width, height, interlace, colourMap);
}

int EGifPutLine(GifFileType* gif, GifPixelType* line, int length) {
    KVX_GIFLIB(EGifPutLine);
    return real(gif, line, length);
}

int EGifCloseFile(GifFileType* gif, int* error) {
    KVX_GIFLIB(EGifCloseFile);
    return real(gif, error);
}

const char* GifErrorString(int error) {
    KVX_GIFLIB(GifErrorString);
    return real ? real(error) : "giflib cannot be loaded";
}

}  // extern "C"
