// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/recording/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/common/plain_file.h"
#include "pc/file_size_signal.h"

namespace host {
namespace {

// Pictures become GIF blocks through giflib and stdio, in one file kept from open() until close()
// or discard(). The first add() starts the encoder at that picture's size; add() then reduces the
// changed area to a palette and addPart() writes its delay, colour table and dots. giflib's bytes
// come back through writeBytes() into file_. The first failure stays in error_: add() then refuses
// frames and close() removes the file.
constexpr unsigned kLongestDelay = 65534;  // hundredths: the field's 16 bits, kept even

// A colour table holds 2 to 256 colours, a power of two: its bits a dot, 1 to 8.
int tableBits(size_t colours) {
    // One colour still takes 1 bit; 5 colours stop at 3 bits, a table of 8.
    int bits = 1;
    while ((size_t{1} << bits) < colours) ++bits;
    return bits;
}

}  // namespace

// close() and discard() both null file_, so a finished file is kept.
GifWriter::~GifWriter() {
    if (file_) discard();
}

// Keeps the first reason, as later failures tend to follow from it.
bool GifWriter::failed(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
}

int GifWriter::writeBytes(GifFileType* gif, const unsigned char* bytes, int length) {
    auto* writer = static_cast<GifWriter*>(gif->UserData);
    const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(length), writer->file_);
    // errno is saved at once, before later calls can change it; the short count returned tells
    // giflib of the failure.
    if (written != static_cast<size_t>(length)) writer->writeErrno_ = errno;
    return static_cast<int>(written);
}

// The system's reason for a failed write says more than giflib's general code, so it goes first.
bool GifWriter::failedInGiflib(int code) {
    return failed(writeErrno_ ? std::strerror(writeErrno_) : GifErrorString(code));
}

bool GifWriter::open(const std::string& path, std::string* error) {
    path_ = path;
    error_.clear();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_) return true;
    if (error) *error = std::strerror(errno);
    return false;
}

bool GifWriter::begin(int width, int height) {
    const pc::FileSizeSignalHeld held;
    int code = 0;
    gif_ = EGifOpen(this, writeBytes, &code);
    if (!gif_) return failed(GifErrorString(code));
    EGifSetGifVersion(gif_, true);
    // Loops for ever (the application extension that browsers know as NETSCAPE2.0's).
    const unsigned char loop[] = {1, 0, 0};
    // The blocks must go out in this order, before any frame; in the loop block, 1 is the
    // sub-block's id and the two zeros a repeat count of 0, endless.
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR ||
        EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        return failedInGiflib(gif_->Error);
    }
    return true;
}

bool GifWriter::add(const Image& picture, Area area, unsigned hundredths) {
    if (!file_ || !error_.empty()) return false;
    if (!gif_ && !begin(picture.width, picture.height)) return false;
    const std::optional<IndexedImage> part = indexColours(picture, area);
    if (!part) return failed("a frame has more than 256 colours");
    unsigned shown = std::min(hundredths, kLongestDelay);
    if (!addPart(*part, area, shown)) return false;
    // A frame shown longer than one delay holds is followed by its own last dot again, for
    // the rest.
    const Area dot{area.x + area.width - 1, area.y + area.height - 1, 1, 1};
    // 70000 hundredths give 65534 on the part itself, then 4466 on the dot; `shown` never exceeds
    // what is left, so the subtraction cannot wrap.
    for (hundredths -= shown; hundredths > 0; hundredths -= shown) {
        shown = std::min(hundredths, kLongestDelay);
        if (!addPart(*indexColours(picture, dot), dot, shown)) return false;
    }
    return true;
}

bool GifWriter::addPart(const IndexedImage& part, Area area, unsigned hundredths) {
    const pc::FileSizeSignalHeld held;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = static_cast<int>(hundredths);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType controlBytes[4];
    const size_t controlLength = EGifGCBToExtension(&control, controlBytes);

    const int bits = tableBits(part.palette.size());
    // Entries past the palette's end stay black; no index refers to them.
    std::vector<GifColorType> colours(size_t{1} << bits);
    std::transform(part.palette.begin(), part.palette.end(), colours.begin(), [](Pixel p) {
        return GifColorType{p.red, p.green, p.blue};
    });
    const ColorMapObject table{static_cast<int>(colours.size()), bits, false, colours.data()};
    // A copy, because EGifPutLine takes dots it may modify; all rows go in one call.
    std::vector<GifPixelType> dots(part.indices.begin(), part.indices.end());
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(controlLength),
                         controlBytes) == GIF_ERROR ||
        EGifPutImageDesc(gif_, area.x, area.y, area.width, area.height, false, &table) ==
            GIF_ERROR ||
        EGifPutLine(gif_, dots.data(), static_cast<int>(dots.size())) == GIF_ERROR) {
        return failedInGiflib(gif_->Error);
    }
    return true;
}

bool GifWriter::close() {
    if (!file_) return false;
    const pc::FileSizeSignalHeld held;
    if (!gif_) failed("no frame was recorded");
    if (gif_) {
        int code = 0;
        // Closing writes the GIF's trailer through writeBytes(), so it comes before the flush and
        // fclose.
        if (EGifCloseFile(gif_, &code) == GIF_ERROR) failedInGiflib(code);
        gif_ = nullptr;
    }
    if (std::fflush(file_) != 0 || std::ferror(file_)) failed(std::strerror(errno));
    if (std::fclose(file_) != 0) failed(std::strerror(errno));
    file_ = nullptr;
    if (error_.empty()) return true;
    removePlainFile(path_);
    return false;
}

void GifWriter::discard() {
    // giflib goes first here too, as its closing still writes to file_.
    if (gif_) {
        int ignored = 0;
        EGifCloseFile(gif_, &ignored);
        gif_ = nullptr;
    }
    if (file_) std::fclose(file_);
    file_ = nullptr;
    removePlainFile(path_);
}

}  // namespace host
