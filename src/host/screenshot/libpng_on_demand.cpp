// SPDX-License-Identifier: GPL-2.0-or-later
// The libpng functions kvxapp calls, opening libpng at the first of them: only a run that
// writes a picture loads it, so a terminal run starts without it. Each forwards to libpng's
// own function of the same name and type.

#include <dlfcn.h>
#include <png.h>

namespace {

static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's file name below is libpng 1.6's");

void* libpng() {
    static void* const handle = dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename Function>
Function* libpngFunction(const char* name) {
    void* handle = libpng();
    return handle ? reinterpret_cast<Function*>(dlsym(handle, name)) : nullptr;
}

}  // namespace

// libpng's function `name`, looked up once; the others are only reached once
// png_create_write_struct has made a write structure, so the library is there.
#define KVX_LIBPNG(name) static auto* const real = libpngFunction<decltype(name)>(#name)

extern "C" {

png_structp png_create_write_struct(png_const_charp version, png_voidp errorPointer,
                                    png_error_ptr onError, png_error_ptr onWarning) {
    KVX_LIBPNG(png_create_write_struct);
    return real ? real(version, errorPointer, onError, onWarning) : nullptr;
}

png_infop png_create_info_struct(png_const_structrp png) {
    KVX_LIBPNG(png_create_info_struct);
    return real(png);
}

void png_destroy_write_struct(png_structpp png, png_infopp info) {
    KVX_LIBPNG(png_destroy_write_struct);
    real(png, info);
}

png_voidp png_get_error_ptr(png_const_structrp png) {
    KVX_LIBPNG(png_get_error_ptr);
    return real(png);
}

jmp_buf* png_set_longjmp_fn(png_structrp png, png_longjmp_ptr longjmpFunction,
                            size_t jmpBufSize) {
    KVX_LIBPNG(png_set_longjmp_fn);
    return real(png, longjmpFunction, jmpBufSize);
}

void png_init_io(png_structrp png, png_FILE_p file) {
    KVX_LIBPNG(png_init_io);
    real(png, file);
}

void png_set_IHDR(png_const_structrp png, png_inforp info, png_uint_32 width, png_uint_32 height,
                  int bitDepth, int colourType, int interlace, int compression, int filter) {
    KVX_LIBPNG(png_set_IHDR);
    real(png, info, width, height, bitDepth, colourType, interlace, compression, filter);
}

void png_set_PLTE(png_structrp png, png_inforp info, png_const_colorp palette, int entries) {
    KVX_LIBPNG(png_set_PLTE);
    real(png, info, palette, entries);
}

void png_write_info(png_structrp png, png_const_inforp info) {
    KVX_LIBPNG(png_write_info);
    real(png, info);
}

void png_write_image(png_structrp png, png_bytepp rows) {
    KVX_LIBPNG(png_write_image);
    real(png, rows);
}

void png_write_end(png_structrp png, png_inforp info) {
    KVX_LIBPNG(png_write_end);
    real(png, info);
}

}  // extern "C"
