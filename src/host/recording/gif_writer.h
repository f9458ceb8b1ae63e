// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An animated GIF written frame by frame through giflib: each frame the part of the picture
// that changed, with a colour table of its own holding its colours exactly, drawn over the
// frames before it and shown for a number of hundredths of a second. The animation loops.

#include <cstdio>
#include <string>

#include "host/common/image.h"
#include "host/common/indexed_image.h"

struct GifFileType;

namespace host {

class GifWriter {
  public:
    GifWriter() = default;
    ~GifWriter();  // a file not closed is removed
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Creates the file. False, with the reason in `error`, when it cannot.
    bool open(const std::string& path, std::string* error);
    // `area` of `picture` drawn over the frames before, shown for `hundredths` of a second
    // (any number: a long one is told in parts). The first picture is whole and gives the
    // animation its size; the others have that size. False once the file failed; the reason is
    // then error().
    bool add(const Image& picture, Area area, unsigned hundredths);
    // Ends the file. False, with the reason, when it could not be written whole; the file is
    // then removed.
    bool close();
    // Removes the file, written or not.
    void discard();

    const std::string& error() const { return error_; }

  private:
    bool begin(int width, int height);
    bool addPart(const IndexedImage& part, Area area, unsigned hundredths);
    bool failed(const std::string& why);
    bool failedInGiflib(int code);
    static int writeBytes(GifFileType* gif, const unsigned char* bytes, int length);

    std::string path_;
    std::FILE* file_ = nullptr;
    GifFileType* gif_ = nullptr;
    int writeErrno_ = 0;  // why the last write of bytes failed
    std::string error_;
};

}  // namespace host
