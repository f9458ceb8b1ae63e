// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/screenshot/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "host/common/indexed_image.h"
#include "host/common/plain_file.h"
#include "pc/file_size_signal.h"

namespace host {
namespace {

// Writes a picture as an RGB PNG through libpng, whose errors arrive by longjmp and not as return
// values. writePng checks the picture, owns the file and the row pointers, and cleans up; encode
// makes the libpng calls in between. PngFailure carries the reason: onPngError gets its address
// back from libpng, fills it in and jumps into encode, and writePng then hands the text to its
// caller.
struct PngFailure {
    char message[200] = "";
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    // libpng requires its error handler not to return; this lands at the setjmp in encode.
    std::longjmp(png_jmpbuf(png), 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: this function keeps to plain data so that the jump skips
// no destructor. Returns false with the reason in `failure`.
// `palette` null: the rows are RGB; else they are indices into its `colours` entries.
bool encode(std::FILE* file, int width, int height, png_bytep* rows, const png_color* palette,
            int colours, PngFailure& failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(failure.message, sizeof failure.message, "libpng cannot be loaded");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) std::snprintf(failure.message, sizeof failure.message, "out of memory");
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) png_set_PLTE(png, info, palette, colours);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool writePng(const Image& image, const std::string& path, std::string* error, PngColours colours) {
    static_assert(sizeof(Pixel) == 3, "a row of pixels is the PNG's row of RGB bytes");
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        return fail(error, "the picture has no pixels");
    }
    // A file size limit (ulimit -f) is a failed write, as a full disk is, not the end of us.
    const pc::FileSizeSignalHeld held;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(error, std::string(std::strerror(errno)));

    // A VGA frame has at most 256 colours: a palette picture of one byte a dot, written in under
    // a third of the time of RGB, and smaller (bench/recording_bench.cpp). Any other picture
    // stays RGB.
    const std::optional<IndexedImage> indexed =
        colours == PngColours::Fewest ? indexColours(image) : std::nullopt;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // libpng only reads the rows it is given to write.
        rows[y] =
            indexed ? const_cast<png_bytep>(&indexed->indices[static_cast<size_t>(y) * image.width])
                    : reinterpret_cast<png_bytep>(const_cast<Pixel*>(&image.at(0, y)));
    }
    if (indexed) {
        for (const Pixel& colour : indexed->palette)
            palette.push_back({colour.red, colour.green, colour.blue});
    }
    PngFailure failure;
    const bool encoded =
        encode(file, image.width, image.height, rows.data(), indexed ? palette.data() : nullptr,
               static_cast<int>(palette.size()), failure);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (encoded && flushed && closed) return true;

    removePlainFile(path);
    if (!encoded) return fail(error, failure.message);
    return fail(error, std::strerror(flushed ? errno : flushErrno));
}

}  // namespace host
